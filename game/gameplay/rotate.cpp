/*
 * Keeps its own copy of the angles, so each frame adds only to y and writes the starting x and z
 * back unchanged.
 */
#include "game/gameplay/rotate.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"

namespace game {

namespace {

constexpr float kSpin_deg_per_s = 100.0f;

}  // namespace

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    angle.y += kSpin_deg_per_s * engine().time().deltaTime();
    transform().SetEulerAngles(angle);
}

}  // namespace game
