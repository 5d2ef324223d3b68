#include "game/gameplay/move.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace game {

namespace {

constexpr double kSwing_rad_per_s = 1.5;

}  // namespace

void Move::Start() {
    pos = transform().position();
    waitTime = 1.0f / speed;
}

void Move::Update() {
    const float dt = engine().time().deltaTime();
    timer -= dt;
    if (timer >= 0) return;
    timer = waitTime;
    // A frame longer than a step carries the overshoot into the phase.
    double t = engine().time().time();
    if (dt > waitTime) t += dt - waitTime;
    addedSpeed = static_cast<float>(std::abs((max - min) * std::sin(kSwing_rad_per_s * t)));
    transform().SetPosition({pos.x, pos.y, min + addedSpeed});
}

}  // namespace game
