#pragma once
// "easy:3" on the command line: which list and which level (0-based) to start, and how the game's
// preference keys and the progress store must be set for the level controller to pick it — the
// same hand-over the menu makes.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "game/gameplay/level_file.h"
#include "game/progress/game_data.h"

namespace game {

struct PlayRequest {
    LevelListKind list = LevelListKind::Easy;
    int index = 0;
};

// Parses "<list>:<index>" (lists: easy, medium, hard, multi, tricky) or "<list>" (level 0).
// nullopt, with the reason in `error`, for anything else.
std::optional<PlayRequest> ParsePlayRequest(std::string_view text, std::string* error);

// "GamePlay" or "TrickyParking".
const char* SceneFor(LevelListKind list);

// A level started without the menu: the progress store (with the game-state document and its
// initial `tables`) opened in the scene of objects kept across loads, as the first scene holding
// it would open it. Its document loads from the store at once.
void OpenProgressStore(engine::Engine& engine, const GameData& tables);

// Writes "Parking", "Mode" and "NextButtonClicked" = 0 and the store's level number, as the menu's
// level choice does. Needs the progress store in the loaded scenes.
void PrepareLevelStart(engine::Engine& engine, const PlayRequest& request);

// The store's current level number of the list.
int CurrentLevelNumber(engine::Engine& engine, LevelListKind list);

}  // namespace game
