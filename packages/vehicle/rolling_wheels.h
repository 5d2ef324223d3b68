#pragma once
// RollingWheels: turns the wheels of a car that is moved by something other than the physics car
// (a traffic car on its loop): each frame the children WheelFL, WheelFR, WheelRL and WheelRR spin
// by the distance the car rolled along its nose, and the front pair steers into the car's turn, by
// the angle a car of this wheelbase needs for the curve it drove.

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace pkg::vehicle {

class RollingWheels : public engine::Component {
  public:
    float wheelRadius = 0.31f;  // m
    float wheelbase = 2.55f;    // m
    float maxSteer_deg = 35.0f;

    void Start() override;
    void Update() override;

    float spin_rad() const { return spin_rad_; }
    float steer_deg() const { return steer_deg_; }

  private:
    std::array<engine::Handle<engine::GameObject>, 4> wheels_;
    glm::vec3 lastPosition_{0.0f};
    float lastYaw_ = 0.0f;
    float spin_rad_ = 0.0f;
    float steer_deg_ = 0.0f;
};

}  // namespace pkg::vehicle
