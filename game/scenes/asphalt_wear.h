#pragma once
// The marks of use on a level's surfaces: oil stains where cars stand (in bays, at the pump) and
// tyre tracks along the way cars drive. Seeded: the same level and seed always wear the same way.
// Blended decals, a handful per level: each costs a draw of its own.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "game/gameplay/level_file.h"

namespace game {

struct WearMark {
    enum class Kind { OilStain, TyreTracks };
    Kind kind = Kind::OilStain;
    glm::vec3 position{0, 0, 0};  // on the driving surface
    float heading_deg = 0;
    glm::vec2 size_m{1, 1};  // stains: across x by z; tracks: gauge by length
};

inline constexpr int kMaxOilStains = 5;
inline constexpr int kMaxTyreTracks = 2;

std::vector<WearMark> PlanAsphaltWear(const LevelPlan& level, std::uint32_t seed);
void BuildAsphaltWear(engine::GameObject& root, const LevelPlan& level, std::uint32_t seed);

}  // namespace game
