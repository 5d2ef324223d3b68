#pragma once
// The land just outside a level's rim: a mown verge round it, bushes along the rim and a belt of
// varied trees beyond, placed from a seed so a level always looks the same. Nothing here stands on
// the ground rectangle or its rim, nothing has a collider, and nothing moves: it all merges with
// the level's other still geometry.

#include <cstdint>

#include "engine/core/game_object.h"
#include "game/gameplay/level_file.h"

namespace game {

struct SurroundingsDef {
    float verge_m = 3.0f;         // mown strip between the rim and the trees
    float belt_m = 16.0f;         // depth of the tree belt beyond the verge
    float tree_spacing_m = 6.5f;  // along the rim, between neighbouring trees of a row
    float bush_chance = 0.35f;    // of a bush at each 4 m along the verge
    int tree_rows = 2;            // 1: a single row at the belt's front
    std::uint32_t seed = 1;
};

SurroundingsDef SurroundingsFor(LevelListKind list, int index);

// A child "Surroundings" of `root` round `ground`, whose rim is `rim_m` thick. Nothing for a
// level without ground.
void BuildSurroundings(engine::GameObject& root, const GroundRecord& ground, float rim_m,
                       const SurroundingsDef& def);

}  // namespace game
