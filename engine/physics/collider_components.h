#pragma once
// Scene-side physics: colliders and rigid bodies as components. The physics engine system creates
// and syncs the bodies; a collider's own enabled flag (Component::SetEnabled) switches it on and off,
// and deactivating its object disables it too. A collider without a Rigidbody on its object (or an
// ancestor) is static.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine::physics {

// Tells the scene's physics system that colliders or bodies came, went or switched.
void NotifyPhysicsChanged(Engine& engine);

class Collider : public Component {
public:
    void OnEnable() override { NotifyPhysicsChanged(engine()); }
    void OnDisable() override { NotifyPhysicsChanged(engine()); }
    void OnDestroy() override { NotifyPhysicsChanged(engine()); }

    // A trigger reports enter/stay/leave and pushes nothing.
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // local offset of the shape
    float friction = 0.8f;
    float restitution = 0.0f;
    // Rays and sweeps find it, bodies pass through it: something that blocks a view but not a car.
    // Read when the object's body is made (its first collider decides for the whole object).
    bool queryOnly = false;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // full extents in local metres
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, along local Y
};

// A static triangle mesh (kerbs, ramps): positions in local metres, three indices per triangle.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
};

class Rigidbody : public Component {
public:
    void OnEnable() override { NotifyPhysicsChanged(engine()); }
    void OnDestroy() override { NotifyPhysicsChanged(engine()); }

    float mass = 1.0f;          // kilograms
    bool isKinematic = false;   // moved by code through the transform, pushes dynamic bodies
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
};

}  // namespace engine::physics
