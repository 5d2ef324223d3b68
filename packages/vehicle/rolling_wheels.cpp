/*
 * Derives wheel spin and steering from nothing but how the object's transform moved since the last
 * frame. Start looks up the wheel children and records the first pose; Update measures the step
 * from the recorded pose, turns it into a roll angle and a curvature, and writes the wheels' local
 * rotations.
 */
#include "packages/vehicle/rolling_wheels.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace pkg::vehicle {

namespace {

float YawOfForward(glm::vec3 forward) {
    return std::atan2(forward.x, forward.z);
}

}  // namespace

void RollingWheels::Start() {
    static constexpr const char* kNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        // A name with no matching child leaves its handle empty, and Update skips that wheel.
        for (const auto& child : gameObject().children())
            if (child->name() == kNames[i]) wheels_[i] = child.get();
    }
    lastPosition_ = transform().position();
    lastYaw_ = YawOfForward(transform().forward());
}

void RollingWheels::Update() {
    const glm::vec3 position = transform().position();
    const glm::vec3 forward = transform().forward();
    // Signed, so reversing spins the wheels backward; sideways motion adds nothing.
    const float rolled = glm::dot(position - lastPosition_, forward);
    float turned = YawOfForward(forward) - lastYaw_;
    // Crossing the ±pi seam looks like a full turn: from 3.1 to -3.1 rad is really about 0.08, not
    // -6.2.
    if (turned > glm::pi<float>()) turned -= glm::two_pi<float>();
    if (turned < -glm::pi<float>()) turned += glm::two_pi<float>();
    lastPosition_ = position;
    lastYaw_ = YawOfForward(forward);

    spin_rad_ = std::fmod(spin_rad_ + rolled / std::max(wheelRadius, 0.05f), glm::two_pi<float>());
    // A curve of curvature k needs the angle atan(wheelbase * k); at a standstill the wheels keep
    // theirs.
    if (std::abs(rolled) > 1e-4f) {
        // Dividing by the signed distance keeps the steering side right in reverse. Turning 0.01
        // rad over 0.1 m gives curvature 0.1, and a 2.55 m wheelbase then needs about 14.3
        // degrees.
        const float curvature = turned / rolled;
        const float wanted = glm::degrees(std::atan(wheelbase * curvature));
        steer_deg_ = std::clamp(wanted, -maxSteer_deg, maxSteer_deg);
    }
    const glm::quat spin = glm::angleAxis(spin_rad_, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat steer = glm::angleAxis(glm::radians(steer_deg_), glm::vec3(0.0f, 1.0f, 0.0f));
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        engine::GameObject* wheel = wheels_[i].Get();
        if (!wheel) continue;
        // The right-hand rotation acts first: the wheel rolls about its own axle, then the rolled
        // wheel is steered.
        wheel->transform().localRotation = i < 2 ? steer * spin : spin;
    }
}

}  // namespace pkg::vehicle
