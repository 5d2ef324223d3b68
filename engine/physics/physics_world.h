#pragma once
// PhysicsWorld: Bullet rigid bodies behind small ids, with trigger volumes and ray queries.
//
//   PhysicsWorld world;                       // gravity -9.81 Y, fixed step 0.0334 s
//   BodyId ground = world.CreateBody(def);    // static, kinematic or dynamic, from a BodyDef
//   for (const TriggerEvent& e : world.Step(world.FixedStep())) { ... }
//
// Step(dt) runs exactly one simulation step; the engine owns the fixed-step accumulator.
// Calls on a stale or null id do nothing and getters return defaults.
// Same calls in the same order give bit-identical results (no randomness, no threads).

#include "engine/physics/body_def.h"
#include "engine/physics/physics_ids.h"
#include "engine/physics/pose.h"
#include "engine/physics/raycast.h"
#include "engine/physics/trigger_event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine::physics {

struct WorldDef {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s^2
    float fixed_step = 0.0334f;             // s; what Step() without argument uses
    int solver_iterations = 10;             // more = stiffer stacks, slower
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const WorldDef& def = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // --- Bodies and colliders -------------------------------------------------------------
    BodyId CreateBody(const BodyDef& def);
    void DestroyBody(BodyId body);  // its colliders go too; triggers it was in send no Leave
    bool IsValid(BodyId body) const;
    ColliderId AddCollider(BodyId body, const ColliderDef& def);
    void RemoveCollider(ColliderId collider);
    bool IsValid(ColliderId collider) const;
    BodyId BodyOf(ColliderId collider) const;
    int BodyCount() const;

    BodyType Type(BodyId body) const;
    uint64_t UserData(BodyId body) const;
    float Mass(BodyId body) const;  // kg; 0 for static and kinematic

    // A disabled body or collider leaves the simulation: no contacts, no rays, no triggers.
    void SetEnabled(BodyId body, bool enabled);
    bool IsEnabled(BodyId body) const;
    void SetEnabled(ColliderId collider, bool enabled);
    bool IsEnabled(ColliderId collider) const;  // its own flag, regardless of its body
    void SetCollisionFilter(BodyId body, uint32_t group, uint32_t mask);

    // --- Motion ---------------------------------------------------------------------------
    Pose GetPose(BodyId body) const;
    // Moves at once, without sweeping through what lies between; velocities stay as they are
    // (a kinematic body ends up at rest).
    void Teleport(BodyId body, const Pose& pose);
    // Kinematic bodies: where the body will be at the end of the next step; the velocity that
    // takes it there pushes dynamic bodies. Other types are teleported.
    void MoveKinematic(BodyId body, const Pose& pose);
    glm::vec3 LinearVelocity(BodyId body) const;   // m/s
    glm::vec3 AngularVelocity(BodyId body) const;  // rad/s
    void SetLinearVelocity(BodyId body, glm::vec3 velocity);  // dynamic only
    void SetAngularVelocity(BodyId body, glm::vec3 velocity);
    // Forces last for the next step only (Bullet clears them at its end).
    void ApplyForce(BodyId body, glm::vec3 force_n, glm::vec3 world_point);
    void ApplyCentralForce(BodyId body, glm::vec3 force_n);
    void ApplyImpulse(BodyId body, glm::vec3 impulse_ns, glm::vec3 world_point);
    void SetDamping(BodyId body, float linear, float angular);
    void SetMaterial(ColliderId collider, float friction, float restitution);

    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;
    float FixedStep() const;
    void SetFixedStep(float dt);  // s, > 0

    // --- Stepping -------------------------------------------------------------------------
    // One step of dt seconds. Trigger events come sorted by (trigger collider, other collider)
    // and describe the overlaps found by this step's collision pass, which uses the poses the
    // bodies had when the step began (the same ones the contact solver sees).
    std::span<const TriggerEvent> Step(float dt);
    std::span<const TriggerEvent> Step() { return Step(FixedStep()); }
    std::span<const TriggerEvent> TriggerEvents() const;  // those of the last step

    // --- Queries --------------------------------------------------------------------------
    std::optional<RayHit> Raycast(const RayDef& ray) const;
    // A sphere of `radius_m` swept from ray.from to ray.to: the first thing it touches (the
    // fraction says where its centre then is). Keeps a camera out of walls, not just off them.
    std::optional<RayHit> SphereCast(const RayDef& ray, float radius_m) const;
    // What `body` touches after the last step, one report per other body (triggers excluded).
    std::vector<ContactReport> Contacts(BodyId body) const;
    // FNV-1a over the bits of every body's pose and velocities, in slot order.
    uint64_t StateHash() const;

    // --- Bullet, for the vehicle package --------------------------------------------------
    btDiscreteDynamicsWorld& BulletWorld();
    btRigidBody* BulletBody(BodyId body);  // dynamic and kinematic bodies; null otherwise

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::physics
