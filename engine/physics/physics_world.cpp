// PhysicsWorld: creation, destruction, enabling and motion of bodies and colliders.
// Stepping and trigger events: physics_world_step.cpp. Rays and hashing: physics_world_query.cpp.

#include "engine/physics/physics_world.h"

#include "engine/log/log.h"
#include "engine/physics/bullet_glm.h"
#include "engine/physics/physics_world_internal.h"

#include <string>

namespace engine::physics {

namespace {

constexpr const char* kTag = "physics";

// Compares exactly, with no tolerance. The quaternion (-1, 0, 0, 0) is the same rotation but fails
// the test; RebuildMovingShape then keeps the compound, which gives the same placement with one
// more layer.
bool IsIdentity(const Pose& pose) {
    return pose.position == glm::vec3(0.0f) && pose.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Solid sphere formula, 2/5 m r^2 with r^2 = 0.25: a mass of 10 gives 0.4 * 10 * 0.25 = 1.0 on
// each axis. A mass of 0, as kinematic bodies have, gives zero inertia.
btVector3 FallbackInertia(float mass) {
    // A body without solid colliders still needs finite inertia: that of a 0.5 m ball.
    const float i = 0.4f * mass * 0.25f;
    return {i, i, i};
}

}  // namespace

PhysicsWorld::Impl::Impl(const WorldDef& def) : fixed_step(def.fixed_step) {
    // The filter is installed before an object can join, so every overlapping pair the broadphase
    // creates has gone through it.
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(def.gravity));
    world.getSolverInfo().m_numIterations = def.solver_iterations;
    // Sleeping and static objects keep their bounds; Teleport refreshes them itself.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::PhysicsWorld(const WorldDef& def) : impl_(std::make_unique<Impl>(def)) {}

PhysicsWorld::~PhysicsWorld() {
    // Bullet's world must let go of every object before the records holding them are freed.
    impl_->bodies.ForEach([&](BodyId, BodyRec& body) {
        // Clearing the flag makes SyncMembership take out both the body's rigid and the objects
        // its colliders own.
        body.enabled = false;
        impl_->SyncMembership(body);
    });
}

// --- Internals --------------------------------------------------------------------------------

ColliderId PhysicsWorld::Impl::ColliderOf(const btCollisionObject& object, int child) const {
    ObjectTag tag;
    if (!ReadTag(object, tag)) return {};
    if (tag.collider_index != 0) return ColliderAt(tag.collider_index);
    const BodyRec* body = bodies.AtIndex(tag.body_index);
    if (body == nullptr || body->children.empty()) return {};
    if (child >= 0 && child < static_cast<int>(body->children.size())) return body->children[child];
    // A body that uses its single shape directly has no compound child to report, so an index
    // outside the list still resolves when there is just one collider. With two or more the hit
    // would be ambiguous and the null id is returned.
    return body->children.size() == 1 ? body->children[0] : ColliderId{};
}

// For moving bodies the rigid holds the current pose, and body.pose is only what CreateBody was
// given. Static bodies have no rigid of their own, so for them body.pose is the one to read.
btTransform PhysicsWorld::Impl::BodyTransform(const BodyRec& body) const {
    return body.rigid ? body.rigid->getWorldTransform() : ToBt(body.pose);
}

// Carries along the colliders that have their own Bullet object: triggers, and the solid colliders
// of static bodies. Solid colliders of a moving body have none and follow through the rigid's
// shape. The interpolation transform is set to the same value so that Bullet sees no motion
// between the two. Bounds can only be refreshed for objects in the world, since others have no
// broadphase entry.
void PhysicsWorld::Impl::PlaceOwnObjects(const BodyRec& body, bool update_aabbs) {
    const btTransform base = BodyTransform(body);
    for (ColliderId id : body.colliders) {
        ColliderRec* collider = Find(id);
        if (collider == nullptr || !collider->object) continue;
        const btTransform placed = base * ToBt(collider->def.local);
        collider->object->setWorldTransform(placed);
        collider->object->setInterpolationWorldTransform(placed);
        if (update_aabbs && collider->in_world) world.updateSingleAabb(collider->object.get());
    }
}

// Builds the rigid's collision shape anew from the enabled solid colliders. It has to run whenever
// that set changes, and the SyncMembership call at the end puts the body back if it is enabled.
void PhysicsWorld::Impl::RebuildMovingShape(BodyRec& body) {
    if (!body.Moving()) return;
    // The shape and mass must not change while Bullet holds pairs and contacts made for the old
    // shape. Clearing rigid_in_world also lets SyncMembership notice that the body has to be added
    // again.
    if (body.rigid_in_world) {
        world.removeRigidBody(body.rigid.get());
        body.rigid_in_world = false;
    }
    body.children.clear();
    auto compound = std::make_unique<btCompoundShape>();
    const ColliderRec* first = nullptr;
    for (ColliderId id : body.colliders) {
        const ColliderRec* collider = Find(id);
        if (collider == nullptr || collider->def.is_trigger || !collider->def.enabled) continue;
        compound->addChildShape(ToBt(collider->def.local), collider->shape.shape.get());
        // Pushed in step with addChildShape, so children[i] is the collider behind compound child
        // i. ColliderOf depends on this order; skipped triggers and disabled colliders take no
        // index in either list.
        body.children.push_back(id);
        if (first == nullptr) first = collider;
    }
    btCollisionShape* shape = compound.get();
    // One collider without an offset needs no compound around it, so the rigid uses its shape
    // directly.
    if (body.children.size() == 1 && IsIdentity(first->def.local)) shape = first->shape.shape.get();
    // The rigid gets its new shape before the assignment below frees the previous compound; the
    // other way round it would point at freed memory for a moment.
    body.rigid->setCollisionShape(shape);
    body.compound = std::move(compound);

    if (body.type == BodyType::Dynamic) {
        // The body's origin stays the centre of mass wherever the colliders sit; only the inertia
        // follows the shapes. Bullet reads a zero inertia component as an axis the body cannot
        // turn about, hence the fallback. setMassProps leaves the world-space tensor as it was, so
        // it is updated separately.
        btVector3 inertia(0, 0, 0);
        if (!body.children.empty()) shape->calculateLocalInertia(body.mass, inertia);
        if (inertia.isZero()) inertia = FallbackInertia(body.mass);
        body.rigid->setMassProps(body.mass, inertia);
        body.rigid->updateInertiaTensor();
    }
    // Bullet keeps one friction and restitution per rigid, so the first enabled solid collider
    // decides for the whole body: with colliders of friction 0.9 and 0.2, in that order, the body
    // gets 0.9. If none is left, the previous values stay.
    if (first != nullptr) {
        body.rigid->setFriction(first->def.friction);
        body.rigid->setRestitution(first->def.restitution);
    }
    SyncMembership(body);
}

// Brings Bullet's world in line with the enabled flags. Callers change a flag first and then call
// this; objects already in the right state are left alone, so repeated calls do no harm. Group and
// mask are passed only on joining, so a change of theirs alone has no effect here.
void PhysicsWorld::Impl::SyncMembership(BodyRec& body) {
    const int group = static_cast<int>(body.group);
    const int mask = static_cast<int>(body.mask);
    if (body.rigid && body.enabled != body.rigid_in_world) {
        if (body.enabled) {
            world.addRigidBody(body.rigid.get(), group, mask);
        } else {
            world.removeRigidBody(body.rigid.get());
        }
        body.rigid_in_world = body.enabled;
    }
    bool placed = false;
    for (ColliderId id : body.colliders) {
        ColliderRec* collider = Find(id);
        if (collider == nullptr || !collider->object) continue;
        // A collider takes part only if both its own flag and its body's are set. Its own flag
        // survives while the body is disabled.
        const bool want = body.enabled && collider->def.enabled;
        if (want == collider->in_world) continue;
        // Null for triggers, which are plain collision objects; the solid colliders of static
        // bodies are rigid bodies. Each kind is added and removed through its own pair of calls.
        auto* rigid = btRigidBody::upcast(collider->object.get());
        if (want) {
            // A newly made object still has an identity transform and must be placed before it
            // joins. One call places all of the body's objects, so it runs at most once per sync.
            // Joining computes the bounds, so they need no refresh here.
            if (!placed) PlaceOwnObjects(body, false);
            placed = true;
            if (rigid != nullptr) {
                world.addRigidBody(rigid, group, mask);
            } else {
                world.addCollisionObject(collider->object.get(), group, mask);
            }
        } else if (rigid != nullptr) {
            world.removeRigidBody(rigid);
        } else {
            world.removeCollisionObject(collider->object.get());
        }
        collider->in_world = want;
    }
}

// Makes the collider's record but adds nothing to the world: the caller must follow with
// RebuildMovingShape or SyncMembership. A trigger gets a collision object of its own and a static
// solid a rigid body of its own, while a solid on a moving body gets none and joins through the
// compound. Returns the null id when the definition is refused.
ColliderId PhysicsWorld::Impl::AddColliderTo(BodyId body_id, BodyRec& body, const ColliderDef& def) {
    std::string error;
    if (def.shape.type == ShapeType::TriangleMesh && def.is_trigger) {
        error = "is_trigger: a triangle mesh cannot be a trigger, use a box";
    } else if (def.shape.type == ShapeType::TriangleMesh && body.Moving()) {
        error = "shape: triangle meshes need a static body";
    }
    BuiltShape shape;
    // Skipped when a check above has failed, which leaves the shape empty, so the test below
    // catches both refused definitions and shapes that could not be built.
    if (error.empty()) shape = BuildShape(def.shape, error);
    if (!shape.shape) {
        log::Error(kTag, "ColliderDef." + error + "; collider skipped");
        return {};
    }

    auto record = std::make_unique<ColliderRec>();
    ColliderRec& collider = *record;
    collider.body = body_id;
    collider.def = def;
    collider.shape = std::move(shape);
    if (def.is_trigger) {
        collider.object = std::make_unique<btCollisionObject>();
        collider.object->setCollisionShape(collider.shape.shape.get());
        // Kinematic here only keeps the object out of Bullet's islands; it is moved by us.
        const int type_flag = body.Moving() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        collider.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | type_flag);
        collider.object->forceActivationState(DISABLE_DEACTIVATION);
        body.has_triggers = true;
    } else if (!body.Moving()) {
        // Mass 0 makes the rigid body static in Bullet.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, collider.shape.shape.get());
        info.m_friction = def.friction;
        info.m_restitution = def.restitution;
        collider.object = std::make_unique<btRigidBody>(info);
    }
    // Inserted before tagging because the tag needs the slot index. The reference stays good, as
    // only the pointer to the record moves.
    const ColliderId id = colliders.Insert(std::move(record));
    if (collider.object) {
        WriteTag(*collider.object, {body_id.index, id.index, body.type, def.is_trigger});
    }
    body.colliders.push_back(id);
    return id;
}

// --- Bodies and colliders ---------------------------------------------------------------------

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    // Written as a negated comparison so that NaN is refused along with zero and negative masses.
    if (def.type == BodyType::Dynamic && !(def.mass > 0.0f)) {
        log::Error(kTag, "BodyDef.mass: a dynamic body needs mass > 0, got " + std::to_string(def.mass) +
                             "; body not created");
        return {};
    }
    auto record = std::make_unique<BodyRec>();
    BodyRec& body = *record;
    body.type = def.type;
    body.group = def.group;
    body.mask = def.mask;
    body.enabled = def.enabled;
    body.can_sleep = def.can_sleep;
    body.mass = def.type == BodyType::Dynamic ? def.mass : 0.0f;
    body.user_data = def.user_data;
    body.pose = def.pose;
    const BodyId id = impl_->bodies.Insert(std::move(record));

    if (body.Moving()) {
        // An empty compound stands in until RebuildMovingShape sets the real shape below.
        body.compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, body.compound.get(), FallbackInertia(body.mass));
        info.m_startWorldTransform = ToBt(def.pose);
        info.m_linearDamping = def.linear_damping;
        info.m_angularDamping = def.angular_damping;
        body.rigid = std::make_unique<btRigidBody>(info);
        if (def.type == BodyType::Kinematic) {
            // Mass 0 made Bullet flag the body as static, so that flag is exchanged for the
            // kinematic one. Deactivation is off because Bullet derives no velocity for a
            // kinematic body that sleeps.
            const int flags = body.rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
            body.rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.rigid->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.rigid->setLinearVelocity(ToBt(def.linear_velocity));
            body.rigid->setAngularVelocity(ToBt(def.angular_velocity));
            if (!def.can_sleep) body.rigid->forceActivationState(DISABLE_DEACTIVATION);
        }
        WriteTag(*body.rigid, {id.index, 0, body.type, false});
    }
    // A refused collider is logged and left out; the body is still created and its id returned.
    for (const ColliderDef& collider : def.colliders) impl_->AddColliderTo(id, body, collider);
    if (body.Moving()) {
        impl_->RebuildMovingShape(body);  // also adds it to the world
    } else {
        impl_->SyncMembership(body);
    }
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr) return;
    // Taking everything out of the world comes first, because Bullet holds raw pointers to the
    // objects and shapes freed below.
    body->enabled = false;
    impl_->SyncMembership(*body);
    for (ColliderId collider : body->colliders) {
        impl_->tracker.Forget(collider);
        impl_->colliders.Erase(collider);
    }
    impl_->bodies.Erase(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Find(id) != nullptr; }

ColliderId PhysicsWorld::AddCollider(BodyId id, const ColliderDef& def) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr) return {};
    const ColliderId collider = impl_->AddColliderTo(id, *body, def);
    if (collider.IsNull()) return collider;
    // A solid collider on a moving body changes the shared shape and inertia. Triggers and static
    // colliders have their own object, which only has to join the world.
    if (body->Moving() && !def.is_trigger) {
        impl_->RebuildMovingShape(*body);
    } else {
        impl_->SyncMembership(*body);
    }
    return collider;
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    ColliderRec* collider = impl_->Find(id);
    if (collider == nullptr) return;
    BodyRec* body = impl_->Find(collider->body);
    impl_->tracker.Forget(id);
    // Set only for colliders with their own object, so the solid colliders of moving bodies skip
    // this.
    if (collider->in_world) {
        if (auto* rigid = btRigidBody::upcast(collider->object.get())) {
            impl_->world.removeRigidBody(rigid);
        } else {
            impl_->world.removeCollisionObject(collider->object.get());
        }
        collider->in_world = false;
    }
    // Unlisted before the rebuild, which would otherwise put the shape into the new compound
    // again. The record is erased last because its definition is still read in between.
    std::erase(body->colliders, id);
    // The body must drop the shape from its compound before the shape is freed.
    if (body->Moving() && !collider->def.is_trigger) impl_->RebuildMovingShape(*body);
    impl_->colliders.Erase(id);
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->Find(id) != nullptr; }

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
    const ColliderRec* collider = impl_->Find(id);
    return collider ? collider->body : BodyId{};
}

int PhysicsWorld::BodyCount() const { return impl_->bodies.Size(); }

BodyType PhysicsWorld::Type(BodyId id) const {
    const BodyRec* body = impl_->Find(id);
    // A stale id also reads as Static, so this cannot tell whether a body exists; IsValid can.
    return body ? body->type : BodyType::Static;
}

uint64_t PhysicsWorld::UserData(BodyId id) const {
    const BodyRec* body = impl_->Find(id);
    return body ? body->user_data : 0;
}

float PhysicsWorld::Mass(BodyId id) const {
    const BodyRec* body = impl_->Find(id);
    return body ? body->mass : 0.0f;
}

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr || body->enabled == enabled) return;
    if (!enabled) {
        for (ColliderId collider : body->colliders) impl_->tracker.Forget(collider);
    }
    body->enabled = enabled;
    if (enabled && body->type == BodyType::Kinematic) {
        // Moves made while it was out must not turn into one step of enormous velocity.
        body->rigid->setInterpolationWorldTransform(body->rigid->getWorldTransform());
    }
    impl_->SyncMembership(*body);
    // The body may have been asleep when it was taken out, and what held it up may be gone since.
    if (enabled && body->type == BodyType::Dynamic) body->rigid->activate(true);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const BodyRec* body = impl_->Find(id);
    return body != nullptr && body->enabled;
}

// Works on a disabled body too: the flag is stored and takes effect once the body is enabled.
// Switching a solid collider of a dynamic body recomputes the inertia from the remaining shapes,
// but the mass stays the same.
void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    ColliderRec* collider = impl_->Find(id);
    if (collider == nullptr || collider->def.enabled == enabled) return;
    if (!enabled) impl_->tracker.Forget(id);
    collider->def.enabled = enabled;
    BodyRec& body = *impl_->Find(collider->body);
    if (body.Moving() && !collider->def.is_trigger) {
        impl_->RebuildMovingShape(body);
    } else {
        impl_->SyncMembership(body);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
    const ColliderRec* collider = impl_->Find(id);
    return collider != nullptr && collider->def.enabled;
}

void PhysicsWorld::SetCollisionFilter(BodyId id, uint32_t group, uint32_t mask) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr || (body->group == group && body->mask == mask)) return;
    // Bullet reads group and mask when an object joins, so take the body out and back in.
    const bool enabled = body->enabled;
    // For a body that is already disabled both syncs change nothing, and the new values apply when
    // it is next enabled.
    body->enabled = false;
    impl_->SyncMembership(*body);
    body->group = group;
    body->mask = mask;
    body->enabled = enabled;
    impl_->SyncMembership(*body);
}

// --- Motion -----------------------------------------------------------------------------------

Pose PhysicsWorld::GetPose(BodyId id) const {
    const BodyRec* body = impl_->Find(id);
    if (body == nullptr) return {};
    return body->rigid ? ToPose(body->rigid->getWorldTransform()) : body->pose;
}

void PhysicsWorld::Teleport(BodyId id, const Pose& pose) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr) return;
    if (body->rigid) {
        const btTransform transform = ToBt(pose);
        body->rigid->setWorldTransform(transform);
        // With both transforms equal, the next step finds no distance travelled and derives no
        // velocity from the jump.
        body->rigid->setInterpolationWorldTransform(transform);
        if (body->type == BodyType::Kinematic) {
            body->rigid->setLinearVelocity(btVector3(0, 0, 0));
            body->rigid->setAngularVelocity(btVector3(0, 0, 0));
        } else {
            // A sleeping body would otherwise hang at the new place, even in mid-air.
            body->rigid->activate(true);
        }
        if (body->rigid_in_world) impl_->world.updateSingleAabb(body->rigid.get());
    } else {
        body->pose = pose;
    }
    impl_->PlaceOwnObjects(*body, true);
}

// Only the world transform is set; the interpolation transform keeps the pose of the last step,
// and the difference becomes the velocity. A move of 0.1 m over a step of 0.0334 s gives about 3
// m/s. Of several calls before one step, the last decides.
void PhysicsWorld::MoveKinematic(BodyId id, const Pose& pose) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr) return;
    if (body->type != BodyType::Kinematic) {
        Teleport(id, pose);
        return;
    }
    // Bullet derives the velocity from the last step's pose to this one when it steps.
    body->rigid->setWorldTransform(ToBt(pose));
    if (body->rigid_in_world) impl_->world.updateSingleAabb(body->rigid.get());
    impl_->PlaceOwnObjects(*body, true);
}

glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
    const BodyRec* body = impl_->Find(id);
    return body && body->rigid ? ToGlm(body->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const BodyRec* body = impl_->Find(id);
    return body && body->rigid ? ToGlm(body->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
    BodyRec* body = impl_->Find(id);
    // Kinematic bodies are left out because Bullet overwrites their velocity with the one derived
    // from their poses.
    if (body == nullptr || body->type != BodyType::Dynamic) return;
    body->rigid->setLinearVelocity(ToBt(velocity));
    // Sleeping bodies are not integrated, so without waking the new velocity would move nothing.
    body->rigid->activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr || body->type != BodyType::Dynamic) return;
    body->rigid->setAngularVelocity(ToBt(velocity));
    body->rigid->activate(true);
}

void PhysicsWorld::ApplyForce(BodyId id, glm::vec3 force_n, glm::vec3 world_point) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr || body->type != BodyType::Dynamic) return;
    // Bullet wants the point relative to the centre of mass, in world axes. With the centre at (2,
    // 0, 0) and the point at (2, 1, 0) the arm is (0, 1, 0), and a force of 10 N along X adds a
    // torque of -10 Nm about Z.
    body->rigid->applyForce(ToBt(force_n), ToBt(world_point) - body->rigid->getCenterOfMassPosition());
    body->rigid->activate(true);
}

void PhysicsWorld::ApplyCentralForce(BodyId id, glm::vec3 force_n) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr || body->type != BodyType::Dynamic) return;
    body->rigid->applyCentralForce(ToBt(force_n));
    body->rigid->activate(true);
}

void PhysicsWorld::ApplyImpulse(BodyId id, glm::vec3 impulse_ns, glm::vec3 world_point) {
    BodyRec* body = impl_->Find(id);
    if (body == nullptr || body->type != BodyType::Dynamic) return;
    // Takes the same relative arm as ApplyForce, but changes the velocity at once, whatever the
    // step length: 500 Ns on 1000 kg adds 0.5 m/s.
    body->rigid->applyImpulse(ToBt(impulse_ns), ToBt(world_point) - body->rigid->getCenterOfMassPosition());
    body->rigid->activate(true);
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    BodyRec* body = impl_->Find(id);
    // Bullet clamps both values to the range 0 to 1.
    if (body != nullptr && body->rigid) body->rigid->setDamping(linear, angular);
}

void PhysicsWorld::SetMaterial(ColliderId id, float friction, float restitution) {
    ColliderRec* collider = impl_->Find(id);
    if (collider == nullptr) return;
    // Stored even when the rigid does not use it now, since a later RebuildMovingShape reads it if
    // this collider becomes the first.
    collider->def.friction = friction;
    collider->def.restitution = restitution;
    if (collider->object) {
        collider->object->setFriction(friction);
        collider->object->setRestitution(restitution);
        return;
    }
    BodyRec& body = *impl_->Find(collider->body);
    // Follows the rule of RebuildMovingShape: only the first child sets the material of a moving
    // body. For the others just the stored definition changes.
    if (!body.children.empty() && body.children.front() == id) {
        body.rigid->setFriction(friction);
        body.rigid->setRestitution(restitution);
    }
}

// Wakes nothing: a sleeping body stays at rest until something activates it.
void PhysicsWorld::SetGravity(glm::vec3 gravity) { impl_->world.setGravity(ToBt(gravity)); }

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl_->world.getGravity()); }

float PhysicsWorld::FixedStep() const { return impl_->fixed_step; }

void PhysicsWorld::SetFixedStep(float dt) {
    // Zero, negative and NaN values are ignored and the previous step length stays.
    if (dt > 0.0f) impl_->fixed_step = dt;
}

btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() { return impl_->world; }

// The pointer is borrowed: the body's record owns the rigid, and DestroyBody frees it.
btRigidBody* PhysicsWorld::BulletBody(BodyId id) {
    BodyRec* body = impl_->Find(id);
    return body ? body->rigid.get() : nullptr;
}

}  // namespace engine::physics
