#pragma once
// Which list and which level a load of a gameplay scene plays. Decided here only: the scene
// builders read it to build that one level in full, the level controllers to start it.
//
//   "GamePlay":      "Parking" "GasStation" + "Mode" "Easy" | "Medium" | "Hard"  -> that list
//                    "Parking" "MultiLevelParking"                              -> multi
//   "TrickyParking": the tricky list
//
// The level is the progress store's number for the list. A load reached through "next"
// ("NextButtonClicked" 1) plays level 0 when that number equals the saved table's count (after the
// last level comes the first) and starts nothing when it is negative.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "game/gameplay/level_file.h"
#include "game/progress/game_manager_t20.h"

namespace game {

// The gas-station list of a difficulty ("Easy", "Medium", "Hard"); nothing for other values.
std::optional<LevelListKind> GasStationList(const std::string& mode);

// The list the "GamePlay" scene plays by "Parking" and "Mode"; nothing for values outside the table.
std::optional<LevelListKind> GamePlayList(engine::Engine& engine);

// The index of the level of `list` this load plays; nothing when no level starts.
std::optional<int32_t> LevelToPlay(engine::Engine& engine, GameManagerT20& store, LevelListKind list);

}  // namespace game
