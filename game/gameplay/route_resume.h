#pragma once
// Where a reset puts the player's car: back on the route, at the last point it passed (a checkpoint
// or the fuel spot once filled), facing the point after it, at rest; before any point, at the
// level's start pose. The point triggers record each point passed in the level's LevelData.
//
// A car that has fallen this far below its level's ground (the level root's height: upper decks
// stand above it) is off the world and is reset the same way.

#include <optional>

#include "engine/core/game_object.h"
#include "engine/physics/pose.h"

namespace game {

class LevelData;

inline constexpr float kFallenBelowGround_m = 5.0f;

// Records that the car passed `point` on its way to `next`.
void RecordPointPassed(LevelData& level, engine::GameObject& point, engine::GameObject& next);
// The pose a reset gives the level's car; nothing when the level has neither a passed point nor a
// start pose (the car is then only set upright where it is).
std::optional<engine::physics::Pose> ResumePose(const LevelData& level);
// Puts `car` at `pose`, at rest, and the scene's camera straight behind it.
void PlaceCar(engine::GameObject& car, const engine::physics::Pose& pose);
// The level's car is below the level's ground by more than kFallenBelowGround_m.
bool CarFellOffTheWorld(const LevelData& level);

}  // namespace game
