#pragma once
// Vehicle: the player's car on Bullet's raycast vehicle — four wheels, front-wheel drive,
// brakes, handbrake, speed-sensitive Ackermann steering, automatic or manual gear.
//
//   VehicleDef def;  def.params = FromStats(0.5f, 0.5f, 0.5f, 0.5f);  def.pose = spot;
//   Vehicle car(world, def);
//   each fixed step:  car.FixedStep(dt, controls);  world.Step(dt);
//
// FixedStep must run before the world's step: Bullet clears applied forces at the end of each
// step, so forces set outside it are lost. The car frame: +Z nose, +Y up, +X the car's left.
// The car owns its chassis body; the world must outlive the car. Disabling the chassis body
// (PhysicsWorld::SetEnabled) parks the whole car until it is enabled again.
// Below ~2 m/s the motion blends toward a rolling bicycle and a stopped car is held by a
// static-friction latch (see low_speed_assist.h), which keeps parking manoeuvres exact.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/physics/physics_world.h"
#include "packages/vehicle/car_params.h"
#include "packages/vehicle/gearbox.h"
#include "packages/vehicle/low_speed_assist.h"
#include "packages/vehicle/vehicle_controls.h"

class btRaycastVehicle;

namespace pkg::vehicle {

class WheelRaycaster;

struct VehicleDef {
    CarParams params;
    // The ground point under the middle of the wheelbase; the car is placed at rest height.
    engine::physics::Pose pose;
    uint32_t group = 1;  // collision filter of the chassis
    uint32_t mask = engine::physics::kAllGroups;
    // What the wheels stand on (triggers and query-only shapes never).
    uint32_t ground_mask = engine::physics::kAllGroups & ~engine::physics::kQueryOnlyGroup;
    uint64_t user_data = 0;
};

enum class WheelIndex : int { FrontLeft, FrontRight, RearLeft, RearRight };
inline constexpr int kWheelCount = 4;

struct WheelState {
    engine::physics::Pose pose;  // wheel centre; rotation includes steer and spin
    bool in_contact = false;
    float steer = 0.0f;              // rad, + = right
    float spin = 0.0f;               // rad rolled, grows when rolling forward
    float suspension_length = 0.0f;  // m
};

class Vehicle {
  public:
    Vehicle(engine::physics::PhysicsWorld& world, const VehicleDef& def);
    ~Vehicle();
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    // --- Driving ------------------------------------------------------------------------------
    void FixedStep(float dt, const VehicleControls& controls);
    // The package-wide switch (the game's vehicle settings) is copied here by the car's owner.
    void SetAutomaticGear(bool automatic) { automatic_ = automatic; }
    bool AutomaticGear() const { return automatic_; }
    // The manual selector; in automatic mode the gearbox changes it by itself.
    void SetGear(Gear gear) { gear_ = gear; }
    Gear CurrentGear() const { return gear_; }
    // Upright where it is, lifted just clear of the ground, heading kept, all motion stopped.
    void Reset();
    // Moves the car (ground point, as in VehicleDef::pose) and stops it.
    void PlaceAt(const engine::physics::Pose& ground_pose);

    // --- State --------------------------------------------------------------------------------
    float SpeedMs() const;       // along the nose, negative when reversing
    glm::vec3 Velocity() const;  // m/s, world, of the chassis
    float SpeedKmh() const { return SpeedMs() * 3.6f; }
    engine::physics::Pose Pose() const;      // car frame at ground level under the wheelbase middle
    engine::physics::Pose BodyPose() const;  // the chassis body (its centre of mass)
    WheelState Wheel(int index) const;
    std::array<WheelState, kWheelCount> Wheels() const;  // all four, the chassis pose read once
    int WheelsInContact() const;
    bool Held() const { return latch_.Engaged(); }  // stopped and latched in place
    engine::physics::BodyId ChassisBody() const { return chassis_; }
    const CarParams& Params() const { return params_; }
    // FNV-1a over the bits of the chassis pose and velocities and each wheel's state.
    uint64_t StateHash() const;

  private:
    WheelState WheelAt(int index, const glm::quat& bodyRotation) const;
    void ApplyWheelForces(const Pedals& pedals, const VehicleControls& controls,
                          float forward_speed, float dt);
    void ApplyResistance(const Pedals& pedals, float forward_speed);
    void ApplyAssists(const Pedals& pedals, const VehicleControls& controls, float dt);
    glm::vec3 ComInCarFrame() const;

    engine::physics::PhysicsWorld& world_;
    CarParams params_;
    uint32_t ground_mask_;
    engine::physics::BodyId chassis_;
    std::unique_ptr<WheelRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    bool automatic_ = true;
    Gear gear_ = Gear::Drive;
    float steer_ = 0.0f;         // current lock fraction, -1..1
    float centre_angle_ = 0.0f;  // rad, what the steering wheel asks of the centre wheel
    StandstillLatch latch_;
};

}  // namespace pkg::vehicle
