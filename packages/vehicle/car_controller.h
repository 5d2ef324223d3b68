#pragma once
// CarController: the player's car as a scene component. It reads the virtual axes "Horizontal"
// (steer) and "Vertical" (throttle / reverse) and the buttons "Brake" and "Handbrake", drives the
// physical car in the fixed step, and keeps its object on the simulated pose: the object stands at
// ground level under the middle of the wheelbase, and children named WheelFL, WheelFR, WheelRL and
// WheelRR follow their wheels (steer and spin).
//
// The car is created in the scene's physics world at Start, where the object stands then. Moving
// the object from game code (a reset to the start pose) places the car there, at rest.

#include <array>
#include <memory>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "packages/vehicle/car_params.h"
#include "packages/vehicle/gearbox.h"
#include "packages/vehicle/vehicle_controls.h"

namespace pkg::vehicle {

class Vehicle;

class CarController : public engine::Component {
public:
    CarParams params;
    std::string steerAxis = "Horizontal";
    std::string throttleAxis = "Vertical";
    std::string brakeButton = "Brake";
    std::string handbrakeButton = "Handbrake";

    CarController();
    ~CarController() override;

    // Upright at the current position, heading kept, velocities zero.
    void ResetCar();
    // The manual selector (the on-screen gear control sets it); ignored while automatic gear is on.
    void SetGear(Gear gear);
    Gear gear() const;
    float SpeedKmh() const;
    // The simulated car; null before Start.
    Vehicle* vehicle() const { return vehicle_.get(); }
    // The controls read in the last fixed step (for replays and benchmarks).
    const VehicleControls& lastControls() const { return lastControls_; }

    void Start() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Puts the object and its wheel children on the simulated pose (after each physics step).
    void SyncTransform();

private:
    std::unique_ptr<Vehicle> vehicle_;
    VehicleControls lastControls_;
    std::array<engine::Handle<engine::GameObject>, 4> wheels_;  // found once, at Start
    Gear pendingGear_ = Gear::Drive;
    // Where SyncTransform last put the object: a different pose means game code moved the car.
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace pkg::vehicle
