#pragma once
// TrafficCar: a kinematic car driving a closed waypoint loop at a steady speed. Being kinematic
// it pushes the player's car and is never pushed. It slows for a watched body (the player) in
// a cone ahead, stands short of it, and moves on when the way is clear. It keeps behind the other
// traffic cars it is told of the same way (kinematic bodies would pass through each other); where
// two would wait for each other (a crossing), one of them, always the same one, goes first.
//
//   TrafficCarDef def;  def.waypoints = {...};  def.speed = 6;
//   TrafficCar car(world, def);  car.Watch(player_body);
//   each fixed step:  car.FixedStep(dt);  world.Step(dt);
//
// The car owns its body; the world must outlive the car.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/physics_world.h"
#include "packages/traffic/loop_path.h"

namespace pkg::traffic {

struct TrafficCarDef {
    std::vector<glm::vec3> waypoints;  // closed loop on the road surface, >= 3 points, metres
    float speed = 6.0f;                // m/s cruising (~22 km/h)
    glm::vec3 size{1.8f, 1.5f, 4.2f};  // width, height, length, m
    float corner_radius = 6.0f;   // m, how wide the corners are rounded (less if legs are short)
    float start_distance = 0.0f;  // m along the loop from the first waypoint's corner
    float acceleration = 2.0f;    // m/s^2 when moving off
    float braking = 6.0f;         // m/s^2 when slowing for the watched body
    float look_ahead = 10.0f;     // m from the front bumper where slowing begins
    float stop_gap = 2.0f;        // m from the front bumper where it stands
    float cone_half_angle_deg = 25.0f;  // widens the watched lane ahead beyond the car's width
    float watched_radius = 1.5f;        // m, the watched body's rough half size in plan
    bool active = true;
    uint32_t group = 1;
    uint32_t mask = engine::physics::kAllGroups;
    uint64_t user_data = 0;
};

class TrafficCar {
  public:
    TrafficCar(engine::physics::PhysicsWorld& world, const TrafficCarDef& def);
    ~TrafficCar();
    TrafficCar(const TrafficCar&) = delete;
    TrafficCar& operator=(const TrafficCar&) = delete;

    // The body to stop for; a null id watches nothing.
    void Watch(engine::physics::BodyId body) { watched_ = body; }
    // Other traffic to keep behind, looked at every step (switched-off cars are passed over). The
    // cars must outlive this one or be taken out of the list first.
    void KeepBehind(const std::vector<const TrafficCar*>& others) {
        others_.assign(others.begin(), others.end());
    }
    // Before the world's step: picks the speed, moves along the loop.
    void FixedStep(float dt);
    // Off: the body leaves the world (no contacts, no rays) and the car stays where it is.
    // On again: it reappears there and moves off from rest.
    void SetActive(bool active);
    bool IsActive() const { return active_; }

    engine::physics::Pose Pose() const;            // at road level, nose along the path
    engine::physics::Pose BodyPose() const;        // the box's centre
    float Speed() const { return speed_; }         // m/s
    bool IsYielding() const { return yielding_; }  // slowing or stopped for something ahead
    float Distance() const { return distance_; }   // m along the loop, 0 .. LapLength()
    float LapLength() const { return path_.Length(); }
    float LapTime() const;  // s for one lap at cruising speed
    engine::physics::BodyId Body() const { return body_; }

  private:
    float TargetSpeed() const;
    // The speed for something of plan radius `radius` at `position`, or the cruising speed when it
    // is not in the lane ahead; `gap` gets the bumper gap when it is.
    float SpeedFor(glm::vec3 position, float radius, float* gap = nullptr) const;
    bool WaitsFor(const TrafficCar& other) const;
    engine::physics::Pose PoseAt(float distance) const;

    engine::physics::PhysicsWorld& world_;
    TrafficCarDef def_;
    LoopPath path_;
    float cone_tan_;  // of def_.cone_half_angle_deg
    engine::physics::BodyId body_;
    engine::physics::BodyId watched_;
    std::vector<const TrafficCar*> others_;
    float distance_ = 0.0f;
    engine::physics::Pose pose_;  // PoseAt(distance_): read several times a step, moved once
    void MoveTo(float distance);
    float speed_ = 0.0f;
    bool active_ = true;
    bool yielding_ = false;
};

}  // namespace pkg::traffic
