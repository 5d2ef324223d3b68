#pragma once
// Low-speed help for Bullet's raycast car, which jitters and creeps near standstill: each wheel
// cancels sideways slip as if it carried the whole car, and brakes only cancel velocity, so a
// parked car slides a little every step on any slope. Both helpers rewrite the chassis velocity
// before the step; positions then follow from Bullet's own integration.

#include "engine/physics/pose.h"

#include <optional>

#include <glm/vec3.hpp>

namespace pkg::vehicle {

struct ChassisVelocity {
    glm::vec3 linear{0.0f};   // m/s, world
    glm::vec3 angular{0.0f};  // rad/s, world
};

struct BicycleModel {
    float centre_angle = 0.0f;      // rad, + = right
    float wheelbase = 2.5f;         // m
    float rear_axle_to_com = 1.2f;  // m, centre of mass ahead of the rear axle
};

// Moves the planar motion a `weight` (0..1) of the way toward a rolling bicycle: no sideways
// slip at the rear axle, yaw rate = forward speed * tan(angle) / wheelbase. Vertical motion,
// pitch and roll stay with the suspension.
ChassisVelocity BlendTowardBicycle(const engine::physics::Pose& chassis, ChassisVelocity v,
                                   const BicycleModel& model, float weight);

// Holds a stopped car where it stopped, like tyres in static friction, as long as that needs
// no more than `max_dv` of velocity change per step; a harder push (a collision) breaks it loose.
class StandstillLatch {
public:
    bool Engaged() const { return engaged_; }
    void Engage(const engine::physics::Pose& chassis);
    void Release() { engaged_ = false; }
    // Velocities that land the chassis back on the anchor (ground plane position and heading)
    // at the end of the step; releases and returns nothing when the tyres would slip.
    std::optional<ChassisVelocity> Hold(const engine::physics::Pose& chassis, ChassisVelocity v, float dt,
                                        float max_dv);

private:
    bool engaged_ = false;
    glm::vec3 anchor_{0.0f};
    float anchor_yaw_ = 0.0f;
};

// Heading about world Y of a body whose nose is +Z, radians.
float YawOf(const engine::physics::Pose& pose);

}  // namespace pkg::vehicle
