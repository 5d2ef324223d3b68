#pragma once
// The tables a new player starts with (content/progress/initial_game_state.json), in the same
// form as the stored game-state document.
//
// The four car stats are bar fills 0..1 on the car screen and also set the car's handling:
//   health          -> sturdiness: body mass and how much knocking about it takes
//   healthRecovery  -> braking force
//   stamina         -> engine power
//   staminaRecovery -> tyre grip

#include <filesystem>
#include <string_view>

#include "game/progress/game_data.h"

namespace game {

// Reads and checks the tables. Throws engine::json::Error naming the file and the byte position
// or member ("...initial_game_state.json: data.characterSkinT20: 3 skin lists for 4 cars").
GameData LoadInitialTables(const std::filesystem::path& file);

// Throws engine::json::Error "<source>: <member>: <problem>" unless: every level list, the car
// list and every skin list are non-empty; the easy and medium lists hold at least 5 levels (the
// difficulty gates look at level index 4); there is one skin list per car; car stats lie in 0..1.
void CheckTables(const GameData& tables, std::string_view source);

}  // namespace game
