/*
 * Owns the simulated car and carries data both ways between it and the scene object. Each fixed
 * step first checks whether the object was moved since the last sync, then reads the input and
 * steps the vehicle; SyncTransform copies the simulated pose back and remembers it for the next
 * check. The vehicle exists from Start to OnDestroy, and the methods that use it tolerate its
 * absence.
 */
#include "packages/vehicle/car_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/vehicle.h"
#include "packages/vehicle/vehicle_settings.h"

namespace pkg::vehicle {

namespace {
// The order must match that of Vehicle::Wheels(), because SyncTransform pairs names and states by
// index.
constexpr const char* kWheelNames[kWheelCount] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
}

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::Start() {
    auto* physics = engine().system<engine::physics::PhysicsSystem>();
    if (!physics) throw std::logic_error("CarController needs the physics system in the engine");
    SettingsOf(engine());  // make sure the transform sync runs
    VehicleDef def;
    def.params = params;
    def.pose = {transform().position(), transform().rotation()};
    def.user_data = engine::physics::PhysicsSystem::UserDataFor(gameObject());
    vehicle_ = std::make_unique<Vehicle>(physics->world(), def);
    // A gear chosen before Start was only stored, so it is handed over now that the vehicle
    // exists.
    vehicle_->SetGear(pendingGear_);
    for (int i = 0; i < kWheelCount; ++i)
        wheels_[static_cast<size_t>(i)] = gameObject().Find(kWheelNames[i]);
    SyncTransform();
}

void CarController::FixedUpdate() {
    if (!vehicle_) return;
    const glm::vec3 position = transform().position();
    const glm::quat rotation = transform().rotation();
    // The absolute value is needed because q and -q are the same rotation. A dot product of
    // 0.99999 is a turn of about half a degree, so smaller turns and shifts under 0.1 mm don't
    // count as a move.
    if (glm::distance(position, syncedPosition_) > 1e-4f ||
        std::abs(glm::dot(rotation, syncedRotation_)) < 0.99999f) {
        vehicle_->PlaceAt({position, rotation});
        SyncTransform();
    }
    pkg::input::VirtualInput& input = pkg::input::Of(engine());
    vehicle_->SetAutomaticGear(SettingsOf(engine()).automaticGear);
    VehicleControls controls;
    controls.steer = input.GetAxisValue(steerAxis);
    controls.throttle = input.GetAxisValue(throttleAxis);
    controls.brake = input.GetButtonHeld(brakeButton);
    controls.handbrake = input.GetButtonHeld(handbrakeButton);
    lastControls_ = controls;
    vehicle_->FixedStep(engine().time().fixedDeltaTime(), controls);
}

// This can run before Start has made the vehicle; then only the registration happens. Later it
// also puts the chassis back into the simulation, undoing OnDisable.
void CarController::OnEnable() {
    SettingsOf(engine()).Register(*this);
    if (!vehicle_) return;
    if (auto* physics = engine().system<engine::physics::PhysicsSystem>())
        physics->world().SetEnabled(vehicle_->ChassisBody(), true);
}

void CarController::OnDisable() {
    SettingsOf(engine()).Unregister(*this);
    if (!vehicle_) return;
    if (auto* physics = engine().system<engine::physics::PhysicsSystem>())
        physics->world().SetEnabled(vehicle_->ChassisBody(), false);
}

void CarController::OnDestroy() {
    vehicle_.reset();
}

void CarController::ResetCar() {
    if (!vehicle_) return;
    vehicle_->Reset();
    SyncTransform();
}

void CarController::SetGear(Gear gear) {
    pendingGear_ = gear;
    if (vehicle_) vehicle_->SetGear(gear);
}

Gear CarController::gear() const {
    return vehicle_ ? vehicle_->CurrentGear() : pendingGear_;
}

float CarController::SpeedKmh() const {
    return vehicle_ ? vehicle_->SpeedKmh() : 0.0f;
}

void CarController::SyncTransform() {
    if (!vehicle_) return;
    const engine::physics::Pose pose = vehicle_->Pose();
    transform().SetPositionAndRotation(pose.position, pose.rotation);
    // Read back from the transform rather than taken from the pose, so rounding inside the
    // transform is not mistaken for a move by game code in the next FixedUpdate.
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
    // Wheels are children of the car: their local pose is the wheel's pose in the car's frame.
    const glm::quat toCar = glm::inverse(pose.rotation);
    const std::array<WheelState, kWheelCount> states = vehicle_->Wheels();
    for (int i = 0; i < kWheelCount; ++i) {
        engine::GameObject* wheel = wheels_[static_cast<size_t>(i)].Get();
        if (!wheel) continue;
        const WheelState& w = states[static_cast<size_t>(i)];
        // The offset is turned into the car's frame after the car's position is subtracted. A
        // missing wheel child was skipped above, so a car without all four still works.
        wheel->transform().localPosition = toCar * (w.pose.position - pose.position);
        wheel->transform().localRotation = toCar * w.pose.rotation;
    }
}

}  // namespace pkg::vehicle
