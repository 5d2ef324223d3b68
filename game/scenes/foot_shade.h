#pragma once
// The ground darkened along the foot of what stands on it — walls, kerbs, buildings, pillars,
// the level's rim — as the sky's light reaches less of the ground beside a wall. A flat blended
// frame of eight triangles round the footprint (engine/render/decal_meshes.h): still, flat and
// plain, so it merges with the tyre marks into a few draws, and costs no lookup per pixel.

#include <glm/vec2.hpp>

#include "engine/core/game_object.h"

namespace game {

inline constexpr float kFootShadeLift_m = 0.02f;  // over the ground's painted lines and marks

// How far out the shade reaches beside something `height_m` tall: a kerb shades a narrow strip,
// a wall about a stride.
float FootShadeReach(float height_m);

// A child of `o`, whose origin lies on the ground at the middle of a `footprint_m` (x by z)
// footprint, shading the ground round it.
engine::GameObject& AddFootShade(engine::GameObject& o, glm::vec2 footprint_m, float height_m);

// A child of `o`, whose origin lies at the middle of a yard `size_m` across walled round by
// something `height_m` tall, shading the yard's ground along the inside of its rim: one item for
// the whole rim, so it costs one draw at most.
engine::GameObject& AddRimShade(engine::GameObject& o, glm::vec2 size_m, float height_m);

}  // namespace game
