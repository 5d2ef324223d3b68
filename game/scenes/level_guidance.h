#pragma once
// The guidance a level draws in the world: chevrons on the ground toward the next point, the bay
// outline that lights up as the car lines up, and the "P" marker hovering over the bay.

#include "engine/core/game_object.h"
#include "game/gameplay/level_file.h"

namespace game {

// A "GroundGuide" child of `root` led by the arrow on `car`, laid on the driving surface of
// `level` (its ground, floors and ramps); nothing when the car has no arrow.
void BuildGroundGuide(engine::GameObject& root, engine::GameObject& car, const LevelPlan& level);

// On a parking point (its pose is the bay's) of `level`: the lit outline and the hovering marker,
// which keeps under a deck above the bay.
void BuildBayGuidance(engine::GameObject& point, const PointRecord& spot, const LevelPlan& level,
                      engine::GameObject& car);

}  // namespace game
