/*
 * Works out corrected chassis velocities for slow driving: a weighted pull toward the motion of a
 * rolling bicycle, and a hold that draws a stopped car back onto an anchor pose. Neither touches
 * the physics world; they take pose and velocity by value or reference and return the velocity for
 * the caller to set. Engage has to come before Hold, because it records the anchor that Hold
 * measures its error from.
 */
#include "packages/vehicle/low_speed_assist.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace pkg::vehicle {

namespace {

constexpr float kPi = 3.14159265f;

float WrapAngle(float a) {
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}

}  // namespace

float YawOf(const engine::physics::Pose& pose) {
    const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
    return std::atan2(forward.x, forward.z);
}

ChassisVelocity BlendTowardBicycle(const engine::physics::Pose& chassis, ChassisVelocity v,
                                   const BicycleModel& model, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight == 0.0f) return v;
    const glm::vec3 forward = chassis.rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = chassis.rotation * glm::vec3(0, 1, 0);
    const glm::vec3 left = chassis.rotation * glm::vec3(1, 0, 0);

    // With 2 m/s forward, tan(angle) 0.5 and a 2.5 m wheelbase the target yaw rate is -0.4 rad/s;
    // a centre of mass 1.2 m ahead of the axle then moves at -0.48 m/s, to the right.
    const float v_forward = glm::dot(v.linear, forward);
    const float v_left = glm::dot(v.linear, left);
    const float yaw_rate = glm::dot(v.angular, up);
    // Steering right turns the car clockwise seen from above: negative about +Y.
    const float target_yaw_rate = -v_forward * std::tan(model.centre_angle) / model.wheelbase;
    // With the rear axle rolling straight, the centre of mass swings sideways with the yaw.
    const float target_left = target_yaw_rate * model.rear_axle_to_com;

    v.linear += left * ((target_left - v_left) * weight);
    v.angular += up * ((target_yaw_rate - yaw_rate) * weight);
    return v;
}

void StandstillLatch::Engage(const engine::physics::Pose& chassis) {
    engaged_ = true;
    anchor_ = chassis.position;
    anchor_yaw_ = YawOf(chassis);
}

std::optional<ChassisVelocity> StandstillLatch::Hold(const engine::physics::Pose& chassis, ChassisVelocity v,
                                                     float dt, float max_dv) {
    if (!engaged_) return std::nullopt;
    // The velocity that closes the whole ground-plane error in one step. Vertical speed is copied,
    // so it adds nothing to the change tested against max_dv.
    const glm::vec3 want{(anchor_.x - chassis.position.x) / dt, v.linear.y, (anchor_.z - chassis.position.z) / dt};
    const glm::vec3 change = want - v.linear;
    if (glm::length(change) > max_dv) {
        engaged_ = false;
        return std::nullopt;
    }
    v.linear = want;
    // Wrapping picks the short way round: anchor 3.1 and heading -3.1 differ by 6.2 rad, which
    // becomes about -0.08.
    v.angular.y = WrapAngle(anchor_yaw_ - YawOf(chassis)) / dt;
    return v;
}

}  // namespace pkg::vehicle
