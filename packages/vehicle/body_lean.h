#pragma once
// BodyLean: the visible body of a car rolls out of corners and pitches under braking and
// acceleration, as a sprung body does. A look only: the physics chassis stays low and stiff so the
// car keeps four wheels down. It turns `shell` (a child of the car holding the body meshes, not the
// wheels) about the car's ground-level origin, from the chassis acceleration in the car's frame,
// smoothed over `response_s` so contact jitter doesn't shake it. Needs a CarController on its
// object.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class GameObject;
}

namespace pkg::vehicle {

class CarController;

class BodyLean : public engine::Component {
  public:
    engine::Handle<engine::GameObject> shell;
    float rollPerG_deg = 4.0f;   // degrees of roll per g sideways
    float pitchPerG_deg = 2.5f;  // degrees of pitch per g along the car
    float maxRoll_deg = 5.0f;
    float maxPitch_deg = 3.0f;
    float response_s = 0.18f;  // time constant of the smoothing

    // Current lean: roll positive with the top toward the car's right (out of a left turn), pitch
    // positive nose down.
    float roll_deg() const { return roll_; }
    float pitch_deg() const { return pitch_; }

    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;

  private:
    engine::Handle<CarController> car_;
    glm::vec3 lastVelocity_{0.0f};
    bool haveVelocity_ = false;
    float targetRoll_ = 0, targetPitch_ = 0;
    float roll_ = 0, pitch_ = 0;
};

}  // namespace pkg::vehicle
