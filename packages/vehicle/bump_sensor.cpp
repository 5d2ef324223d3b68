/*
 * Keeps a list of the bodies the chassis is touching, each with the time it was last seen and
 * whether it has been counted. Every fixed step matches the current contacts against that list,
 * reports a touch the first time its impulse is strong enough, and then drops entries that have
 * been quiet too long.
 */
#include "packages/vehicle/bump_sensor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle.h"

namespace pkg::vehicle {

namespace {
// A contact whose normal is steeper than this (|y| of the unit normal) is floor or roof.
constexpr float kVerticalNormal = 0.7f;
}  // namespace

void BumpSensor::FixedUpdate() {
    clock_s_ += engine().time().fixedDeltaTime();
    auto* physics = engine().system<engine::physics::PhysicsSystem>();
    auto* controller = gameObject().GetComponent<CarController>();
    if (!physics || !controller || !controller->vehicle()) return;
    engine::physics::PhysicsWorld& world = physics->world();
    const engine::physics::BodyId chassis = controller->vehicle()->ChassisBody();
    const float mass_kg = world.Mass(chassis);
    if (mass_kg <= 0) return;
    for (const engine::physics::ContactReport& contact : world.Contacts(chassis)) {
        if (std::abs(contact.normal.y) > kVerticalNormal) continue;
        auto touch = std::find_if(touches_.begin(), touches_.end(),
                                  [&](const Touch& t) { return t.other == contact.other; });
        // Old entries are erased only after this loop, so a body that returns just past quiet_s
        // may still be listed as counted; it is reset here to knock anew.
        if (touch != touches_.end() && clock_s_ - touch->lastSeen_s > quiet_s)
            *touch = {contact.other};
        if (touch == touches_.end()) touch = touches_.insert(touches_.end(), {contact.other});
        touch->lastSeen_s = clock_s_;
        const float impact_mps = contact.impulse_ns / mass_kg;
        // Each step is judged alone: with a 1200 kg car, 600 N·s is 0.5 m/s and is passed over,
        // but a later 720 N·s in the same touch reaches 0.6 and counts.
        if (touch->counted || impact_mps < minImpact_mps) continue;
        touch->counted = true;
        ++hits_;
        if (onBump) onBump(impact_mps);
    }
    std::erase_if(touches_, [&](const Touch& t) { return clock_s_ - t.lastSeen_s > quiet_s; });
}

}  // namespace pkg::vehicle
