#pragma once
// Which pairs of Bullet objects this world lets through to the narrow phase, and the tag each
// object carries so the rules (and event reporting) know what it belongs to.

#include "engine/physics/body_def.h"

#include <cstdint>

class btCollisionObject;
struct btBroadphaseProxy;

namespace engine::physics {

// Stored in the Bullet object's three user indices.
struct ObjectTag {
    uint32_t body_index = 0;      // owning body's slot
    uint32_t collider_index = 0;  // its collider's slot; 0 = the moving body's solid shape
    BodyType type = BodyType::Static;
    bool trigger = false;
};

void WriteTag(btCollisionObject& object, const ObjectTag& tag);
// False for objects this world did not create (their user index is Bullet's default -1).
bool ReadTag(const btCollisionObject& object, ObjectTag& tag);

// Type rules: a trigger needs a non-static partner or owner; two solids need a dynamic one
// (Bullet has nothing to solve between two bodies that cannot be pushed).
bool TypesMeet(const ObjectTag& a, const ObjectTag& b);

// Full broadphase rule: not the same body, groups and masks agree, types meet.
bool ProxiesMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b);

}  // namespace engine::physics
