/*
 * Differences the chassis velocity once per fixed step to get target angles, then eases the shown
 * angles toward them once per frame and writes them to the shell. The two updates share only the
 * targets, so step rate and frame rate may differ. The first step after enabling just stores a
 * velocity, since a difference needs two samples.
 */
#include "packages/vehicle/body_lean.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle.h"

namespace pkg::vehicle {

namespace {
constexpr float kG = 9.81f;
// More than any tyre gives: the car was placed (a reset), not driven there.
constexpr float kTeleportAccel = 3.0f * kG;
}  // namespace

void BodyLean::FixedUpdate() {
    if (!car_) car_ = gameObject().GetComponent<CarController>();
    const CarController* car = car_.Get();
    const Vehicle* vehicle = car ? car->vehicle() : nullptr;
    const float dt = engine().time().fixedDeltaTime();
    if (!vehicle || !(dt > 0.0f)) return;
    const glm::vec3 velocity = vehicle->Velocity();
    if (!haveVelocity_) {
        lastVelocity_ = velocity;
        haveVelocity_ = true;
        return;
    }
    const glm::vec3 accel = (velocity - lastVelocity_) / dt;
    lastVelocity_ = velocity;
    // The new velocity is already stored, so a jump costs one step and the targets keep their last
    // values. At a 0.02 s step the limit is a change of about 0.59 m/s.
    if (glm::length(accel) > kTeleportAccel) return;
    // The car's frame: +X left, +Z ahead.
    const glm::quat heading = vehicle->BodyPose().rotation;
    const float left = glm::dot(accel, heading * glm::vec3(1, 0, 0));
    const float ahead = glm::dot(accel, heading * glm::vec3(0, 0, 1));
    targetRoll_ = std::clamp(rollPerG_deg * left / kG, -maxRoll_deg, maxRoll_deg);
    // Braking at 1 g gives ahead = -9.81 and a target of +2.5 degrees, nose down; 2 g would give 5
    // and is held at 3.
    targetPitch_ = std::clamp(-pitchPerG_deg * ahead / kG, -maxPitch_deg, maxPitch_deg);
}

void BodyLean::Update() {
    const float dt = engine().time().deltaTime();
    if (dt > 0.0f) {
        // The exponential makes the easing independent of frame rate: two 0.09 s frames close the
        // same 63% of the gap as one of 0.18 s.
        const float k = response_s > 0.0f ? 1.0f - std::exp(-dt / response_s) : 1.0f;
        roll_ += (targetRoll_ - roll_) * k;
        pitch_ += (targetPitch_ - pitch_) * k;
    }
    if (engine::GameObject* s = shell.Get())
        s->transform().localRotation = glm::angleAxis(glm::radians(roll_), glm::vec3(0, 0, 1)) *
                                       glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0));
}

void BodyLean::OnDisable() {
    // A car switched off and on again (the next level's) starts level, without a remembered jolt.
    haveVelocity_ = false;
    targetRoll_ = targetPitch_ = roll_ = pitch_ = 0.0f;
    if (engine::GameObject* s = shell.Get()) s->transform().localRotation = glm::quat(1, 0, 0, 0);
}

}  // namespace pkg::vehicle
