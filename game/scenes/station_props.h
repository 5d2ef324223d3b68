#pragma once
// The gas station's furniture from simple shapes: the canopy with its lights, pumps with displays
// and hoses, a shop front with lit windows and a sign, the price sign, bins and the air-and-water
// stand. Each is built into its object (which stands on the ground, facing +Z) with colliders the
// size PropSolids gives it, so the level checks see what the car bumps into.

#include "engine/core/game_object.h"

namespace game {

void BuildCanopy(engine::GameObject& o);
void BuildPump(engine::GameObject& o);
// Windows, door, awning and sign across `width_m` of a wall that lies in the object's XY plane;
// it stands out at most kShopFrontDepth_m toward +Z and has no collider (the wall behind has one).
void BuildShopFront(engine::GameObject& o, float width_m);
void BuildPriceSign(engine::GameObject& o);
void BuildBin(engine::GameObject& o);
void BuildAirWater(engine::GameObject& o);

inline constexpr float kShopFrontDepth_m = 0.45f;

}  // namespace game
