#pragma once
// Internal to the level loader: the rules a parsed level must keep so the scene it becomes can be
// finished (one parking spot, a point chain without loops or dead ends, points that some trigger
// shows and enables, a route that ends in the bay).

#include <cstddef>
#include <string>

#include "game/gameplay/level_file.h"

namespace game::level_file {

// Throws LevelFileError "<file>: levels[<index>]...: <problem>" at the first broken rule.
void CheckLevel(const LevelPlan& level, LevelListKind list, const std::string& file,
                std::size_t index);

}  // namespace game::level_file
