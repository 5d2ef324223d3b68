#include "packages/vehicle/wheel_raycaster.h"

#include "engine/physics/bullet_glm.h"

namespace pkg::vehicle {

using engine::physics::ToBt;
using engine::physics::ToGlm;

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    engine::physics::RayDef ray;
    ray.from = ToGlm(from);
    ray.to = ToGlm(to);
    ray.mask = ground_mask_;
    ray.ignore = chassis_;
    const auto hit = world_.Raycast(ray);
    if (!hit) return nullptr;
    result.m_hitPointInWorld = ToBt(hit->point);
    result.m_hitNormalInWorld = ToBt(hit->normal);
    result.m_distFraction = hit->fraction;
    // Bullet only checks for non-null and then treats every ground as fixed.
    return this;
}

}  // namespace pkg::vehicle
