#pragma once
// The progress store's figures for one level list: its current level number and its count.

#include <cstdint>

#include "game/gameplay/level_file.h"
#include "game/progress/game_manager_t20.h"

namespace game {

int32_t& LevelNumberOf(GameManagerT20& store, LevelListKind list);
int32_t LevelCountOf(GameManagerT20& store, LevelListKind list);

}  // namespace game
