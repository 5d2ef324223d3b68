#pragma once
// The steering wheel's picture, drawn by code: a dark rim with a light edge (so it shows over a
// night scene as over a bright one), three spokes, a hub and an orange mark at the top of the
// rim, which shows how far the wheel is turned.

#include "engine/render/image.h"

namespace engine {
class Engine;
}

namespace game::hud {

inline constexpr const char* kSteeringWheelTexture = "hud_steering_wheel";

// A size_px square picture, straight up, clear outside the rim.
engine::render::Image MakeSteeringWheelPicture(int size_px);

// Offers the picture to the renderer under kSteeringWheelTexture, once per run; nothing without
// one.
void RegisterSteeringWheelPicture(engine::Engine& engine);

}  // namespace game::hud
