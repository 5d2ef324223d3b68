#pragma once
// PhysicsWorld's insides, shared by its .cpp files. Bullet types live here, not in the header.
//
// Bullet objects per body:
//   - a dynamic or kinematic body is one btRigidBody whose shape holds its solid colliders
//     (a compound when there are several or one is offset);
//   - each collider of a static body is its own static btRigidBody, so contacts and rays name
//     the collider directly (a triangle mesh inside a compound would hide which child was hit);
//   - each trigger collider is its own btCollisionObject without contact response, moved to
//     its body at the start of every step.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/slot_map.h"
#include "engine/physics/collision_rules.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_factory.h"
#include "engine/physics/trigger_tracker.h"

namespace engine::physics {

struct ColliderRec {
    BodyId body;
    ColliderDef def;
    BuiltShape shape;
    std::unique_ptr<btCollisionObject> object;  // triggers and static solids; null for compound children
    bool in_world = false;
};

struct BodyRec {
    BodyType type = BodyType::Static;
    uint32_t group = 1;
    uint32_t mask = kAllGroups;
    bool enabled = true;
    bool can_sleep = true;
    float mass = 0.0f;
    uint64_t user_data = 0;
    Pose pose;  // static bodies; moving bodies read their rigid body instead
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderId> colliders;  // creation order
    std::vector<ColliderId> children;   // solid colliders in the rigid body's shape, by child index
    bool rigid_in_world = false;
    bool has_triggers = false;

    bool Moving() const { return type != BodyType::Static; }
};

class CollisionFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return ProxiesMeet(*a, *b);
    }
};

struct PhysicsWorld::Impl {
    explicit Impl(const WorldDef& def);

    // A level has tens of moving contacts, not thousands: Bullet's default pools (4096 entries,
    // zeroed at creation) cost more to set up than a level's whole first second.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }

    // Declaration order is destruction order in reverse: Bullet's parts outlive the world.
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    CollisionFilter filter;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    SlotMap<std::unique_ptr<BodyRec>, BodyId> bodies;
    SlotMap<std::unique_ptr<ColliderRec>, ColliderId> colliders;
    float fixed_step = 0.0334f;

    TriggerTracker tracker;
    std::vector<OverlapPair> overlaps;  // scratch, reused every step
    std::vector<TriggerEvent> events;

    BodyRec* Find(BodyId id) const { return bodies.Find(id); }
    ColliderRec* Find(ColliderId id) const { return colliders.Find(id); }
    BodyId BodyAt(uint32_t index) const { return bodies.IdAt(index); }
    ColliderId ColliderAt(uint32_t index) const { return colliders.IdAt(index); }
    // The collider a contact or ray hit on `object` belongs to; `child` is the compound child index.
    ColliderId ColliderOf(const btCollisionObject& object, int child) const;

    btTransform BodyTransform(const BodyRec& body) const;
    // Places every own object of the body (triggers, static solids) at body pose * local.
    void PlaceOwnObjects(const BodyRec& body, bool update_aabbs);
    // Rebuilds a moving body's shape from its enabled solid colliders, with mass properties.
    void RebuildMovingShape(BodyRec& body);
    // Brings every Bullet object of the body in or out of the world to match the enabled flags.
    void SyncMembership(BodyRec& body);
    ColliderId AddColliderTo(BodyId body_id, BodyRec& body, const ColliderDef& def);
    void CollectOverlaps();
};

}  // namespace engine::physics
