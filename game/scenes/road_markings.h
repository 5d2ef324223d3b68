#pragma once
// Paint on a level's asphalt: bay numbers, the lanes the traffic drives (edge lines, centre dashes
// and arrows) and zebra crossings where the reference drive crosses a lane. Paint only: nothing
// here has a collider, and it lies flat within a centimetre of the surface.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "game/gameplay/level_file.h"

namespace game {

struct BayNumber {
    glm::vec3 position{0, 0, 0};  // the bay's centre
    glm::vec2 size{2.7f, 5.5f};
    float heading_deg = 0;
    int number = 1;
};

// Every painted bay of the level (its markings and its parking spot; a bay painted twice counts
// once), numbered from 1: storey by storey from the ground up, row by row, and along each row in
// order, so neighbours carry neighbouring numbers.
std::vector<BayNumber> NumberBays(const LevelPlan& level);

// A crossing: where the drive runs over a traffic lane.
struct LaneCrossing {
    glm::vec3 position{0, 0, 0};
    float lane_heading_deg = 0;
};
std::vector<LaneCrossing> FindLaneCrossings(const LevelPlan& level);

// Builds the numbers, the lanes and the crossings under `root`.
void BuildRoadMarkings(engine::GameObject& root, const LevelPlan& level);

inline constexpr float kLaneWidth_m = 3.4f;

}  // namespace game
