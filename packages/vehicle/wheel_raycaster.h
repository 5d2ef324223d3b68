#pragma once
// The wheels' ground query through PhysicsWorld::Raycast, which skips trigger volumes and the
// car's own body. Bullet's default raycaster stops at the first object it meets and reports no
// ground when that is a trigger, which drops the car through parking-spot sensors.

#include "engine/physics/physics_world.h"

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace pkg::vehicle {

class WheelRaycaster final : public btVehicleRaycaster {
public:
    WheelRaycaster(const engine::physics::PhysicsWorld& world, engine::physics::BodyId chassis, uint32_t ground_mask)
        : world_(world), chassis_(chassis), ground_mask_(ground_mask) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const engine::physics::PhysicsWorld& world_;
    engine::physics::BodyId chassis_;
    uint32_t ground_mask_;
};

}  // namespace pkg::vehicle
