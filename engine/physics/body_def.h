#pragma once
// Creation records for bodies and their colliders. Fill a def, then PhysicsWorld::CreateBody.

#include "engine/physics/pose.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::physics {

enum class BodyType : uint8_t {
    Static,     // never moves unless teleported; costs nothing while still
    Kinematic,  // moved by the game (MoveKinematic); pushes dynamic bodies, is never pushed
    Dynamic,    // moved by forces and contacts
};

enum class ShapeType : uint8_t { Box, Sphere, Capsule, TriangleMesh };

// Triangles for a static mesh collider; shared, so many colliders can use one copy.
struct TriangleMesh {
    std::vector<glm::vec3> vertices;  // metres, in the collider's frame
    std::vector<uint32_t> indices;    // three per triangle
};

struct ShapeDef {
    ShapeType type = ShapeType::Box;
    glm::vec3 half_extents{0.5f};              // Box, metres
    float radius = 0.5f;                       // Sphere, Capsule, metres
    float height = 1.0f;                       // Capsule: distance between the cap centres along local Y
    std::shared_ptr<const TriangleMesh> mesh;  // TriangleMesh: static bodies only

    static ShapeDef Box(glm::vec3 half_extents);
    static ShapeDef Sphere(float radius);
    static ShapeDef Capsule(float radius, float height);
    static ShapeDef Mesh(std::shared_ptr<const TriangleMesh> mesh);
};

struct ColliderDef {
    ShapeDef shape;
    Pose local;               // placement in the body's frame; the body origin is its centre of mass
    bool is_trigger = false;  // reports overlaps, never pushes; box, sphere or capsule only
    bool enabled = true;
    // Contact material. Bullet keeps one material per moving body, so a dynamic or kinematic
    // body uses the values of its first solid collider; static colliders each keep their own.
    float friction = 0.5f;     // 0..1+
    float restitution = 0.0f;  // 0 = no bounce, 1 = elastic
};

inline constexpr uint32_t kAllGroups = 0xFFFFFFFFu;
// Bodies that queries find and nothing collides with (meets no mask: their own mask is 0).
inline constexpr uint32_t kQueryOnlyGroup = 0x80000000u;

struct BodyDef {
    BodyType type = BodyType::Static;
    Pose pose;
    glm::vec3 linear_velocity{0.0f};   // m/s, dynamic only
    glm::vec3 angular_velocity{0.0f};  // rad/s, dynamic only
    float mass = 1.0f;                 // kg, dynamic only, > 0
    float linear_damping = 0.0f;       // 0..1, fraction of velocity removed per second
    float angular_damping = 0.0f;      // 0..1
    // Two colliders meet when each one's group shares a bit with the other's mask.
    uint32_t group = 1;
    uint32_t mask = kAllGroups;
    bool enabled = true;
    bool can_sleep = true;  // false keeps a dynamic body awake (needed for raycast vehicles)
    uint64_t user_data = 0; // free for the owner, e.g. a component handle
    std::vector<ColliderDef> colliders;
};

}  // namespace engine::physics
