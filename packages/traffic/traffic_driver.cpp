/*
 * Ties a TrafficCar to a scene object. Start makes the car from def, FixedUpdate feeds it what to
 * watch and steps it, and LateUpdate copies its pose to the transform. Enabling and disabling pass
 * through to the car once it exists.
 */
#include "packages/traffic/traffic_driver.h"

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace pkg::traffic {

TrafficDriver::TrafficDriver() = default;
TrafficDriver::~TrafficDriver() = default;

void TrafficDriver::Start() {
    auto* physics = engine().system<engine::physics::PhysicsSystem>();
    if (!physics) throw std::logic_error("TrafficDriver needs the physics system in the engine");
    TrafficCarDef d = def;
    d.user_data = engine::physics::PhysicsSystem::UserDataFor(gameObject());
    // Enable and disable calls do nothing before the car exists, so the object's state is read
    // here.
    d.active = gameObject().activeInHierarchy();
    car_ = std::make_unique<TrafficCar>(physics->world(), d);
    // Puts the object on the loop at once, without waiting for the next frame's update.
    LateUpdate();
}

void TrafficDriver::FixedUpdate() {
    if (!car_) return;
    if (watchedBody) car_->Watch(watchedBody());
    // Gathered every step: the others make their cars at their own Start, and may go away.
    others_.clear();
    for (const auto& h : keepBehind)
        if (const TrafficDriver* d = h.Get(); d && d != this && d->car_ && d->isActiveAndEnabled())
            others_.push_back(d->car_.get());
    // These raw pointers are read only in the FixedStep below, and the list is replaced before
    // each one.
    car_->KeepBehind(others_);
    car_->FixedStep(engine().time().fixedDeltaTime());
}

void TrafficDriver::OnEnable() {
    if (car_) car_->SetActive(true);
}

void TrafficDriver::OnDisable() {
    if (car_) car_->SetActive(false);
}

void TrafficDriver::OnDestroy() {
    car_.reset();
}

void TrafficDriver::LateUpdate() {
    if (!car_) return;
    const engine::physics::Pose p = car_->Pose();
    transform().SetPositionAndRotation(p.position, p.rotation);
}

}  // namespace pkg::traffic
