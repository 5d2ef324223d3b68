#pragma once
// The locks of the level grids, for the command line's shortcuts: a level can be started directly
// only when the menu would let the player choose it. Medium opens once easy level 4 is open (or
// "MediumMode" is 1), hard once medium level 4 is open (or "HardMode" is 1); within a list a
// level opens when the one before it is completed.

#include <string>

#include "engine/prefs/prefs_store.h"
#include "game/progress/game_manager_t20.h"
#include "game/tools/play_request.h"

namespace game {

// Empty when the level is open; else why not, naming what opens it ("medium:2 is locked: complete
// medium:1 to open it"). The index must lie inside its list.
std::string LevelLockReason(GameManagerT20& store, const engine::PrefsStore& prefs,
                            const PlayRequest& request);

}  // namespace game
