#pragma once
// Ray, sphere-sweep and contact queries against a PhysicsWorld.

#include "engine/physics/body_def.h"
#include "engine/physics/physics_ids.h"

#include <glm/vec3.hpp>

namespace engine::physics {

struct RayDef {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    uint32_t mask = kAllGroups;  // hits colliders whose body group shares a bit with this
    bool hit_triggers = false;   // trigger volumes are skipped unless asked for
    BodyId ignore;               // e.g. the car casting its own wheel rays
    bool static_only = false;    // only still geometry (walls, floors, roofs), not cars
};

// One body touching another after a step.
struct ContactReport {
    BodyId other;
    glm::vec3 normal{
        0.0f};  // unit, world space, from the other body toward this one (strongest point)
    float impulse_ns = 0.0f;  // what the solver pushed the two apart with in the step, all points
};

struct RayHit {
    BodyId body;
    ColliderId collider;
    glm::vec3 point{0.0f};   // world space, metres
    glm::vec3 normal{0.0f};  // unit, world space
    float fraction = 0.0f;   // 0 at from, 1 at to
};

}  // namespace engine::physics
