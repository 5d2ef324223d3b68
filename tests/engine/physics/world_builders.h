/*
 * Fills in body and world definitions with defaults that suit the tests, so that a test spells out
 * only what it is about.
 */
#pragma once
// Small builders shared by the physics tests.

#include "engine/physics/physics_world.h"

namespace engine::physics::testing {

// Sizes are half extents: 0.5 on each axis gives a 1 m cube.
inline BodyDef BoxBody(BodyType type, glm::vec3 position, glm::vec3 half_extents, bool trigger = false) {
    BodyDef def;
    def.type = type;
    def.pose.position = position;
    def.mass = 10.0f;
    ColliderDef collider;
    collider.shape = ShapeDef::Box(half_extents);
    collider.is_trigger = trigger;
    def.colliders.push_back(collider);
    return def;
}

inline WorldDef Weightless() {
    WorldDef def;
    def.gravity = {0, 0, 0};
    return def;
}

// The slab is 2 m thick and centred at y = -1, which puts its top face at y = 0.
inline BodyId AddGround(PhysicsWorld& world, uint32_t group = 1) {
    BodyDef def = BoxBody(BodyType::Static, {0, -1, 0}, {50, 1, 50});
    def.group = group;
    return world.CreateBody(def);
}

}  // namespace engine::physics::testing
