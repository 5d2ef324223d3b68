#pragma once
// The static dressing of a level: obstacles (with colliders), painted bays and props.

#include "engine/core/game_object.h"
#include "game/gameplay/level_file.h"

namespace game {

// `shadeFoot`: the ground along the foot of a wall, kerb, building, pillar or planter darkens
// (foot_shade.h).
void BuildObstacle(engine::GameObject& root, const ObstacleRecord& obstacle, bool shadeFoot = true);
void BuildMarking(engine::GameObject& root, const MarkingRecord& marking);
void BuildProp(engine::GameObject& root, const PropRecord& prop);

}  // namespace game
