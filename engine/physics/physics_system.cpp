/*
 * Keeps the physics world and the scene's objects in step. Each fixed step binds new colliders if
 * a change was reported, sends enabled flags and kinematic poses to the world, steps it, copies
 * dynamic poses back to the transforms and then calls the trigger handlers. The maps colliders_
 * and bodies_ tie components and objects to world ids, colliderObjects_ leads from a world
 * collider back to its component, and moving_ points into bodies_, so it must be rebuilt after
 * bodies are erased.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>

#include "engine/log/log.h"

namespace engine::physics {
namespace {

Pose WorldPose(const Transform& t) {
    return {t.position(), t.rotation()};
}

// Multiplies the local scales up the parent chain, without regard to rotation between them. The
// sign is dropped because shape sizes can't be negative: a mirrored -2 counts as 2.
glm::vec3 WorldScale(const GameObject& o) {
    glm::vec3 s{1.0f};
    for (const GameObject* p = &o; p; p = p->parent()) s *= p->transform().localScale;
    return glm::abs(s);
}

// Exact comparison on purpose: even the smallest change of a transform counts as a move.
bool SamePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation;
}

ShapeDef ShapeOf(const Collider& c, glm::vec3 scale) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&c))
        return ShapeDef::Box(box->size * scale * 0.5f);
    // A sphere can't be stretched, so the largest axis scale sets its radius; scale (1, 3, 2)
    // turns radius 0.5 into 1.5.
    if (auto* sphere = dynamic_cast<const SphereCollider*>(&c))
        return ShapeDef::Sphere(sphere->radius * std::max({scale.x, scale.y, scale.z}));
    if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        const float r = capsule->radius * std::max(scale.x, scale.z);
        // The component's height is end to end, the shape's is between cap centres: height 2 and
        // radius 0.5 at scale 1 give 2 - 1 = 1. A capsule shorter than its two caps is held at 0.
        return ShapeDef::Capsule(r, std::max(0.0f, capsule->height * scale.y - 2 * r));
    }
    auto* mesh = dynamic_cast<const MeshCollider*>(&c);
    auto triangles = std::make_shared<TriangleMesh>();
    if (mesh) {
        triangles->vertices = mesh->vertices;
        for (auto& v : triangles->vertices) v *= scale;
        triangles->indices = mesh->indices;
    }
    return ShapeDef::Mesh(std::move(triangles));
}

}  // namespace

void NotifyPhysicsChanged(Engine& engine) {
    if (auto* physics = engine.system<PhysicsSystem>()) physics->MarkChanged();
}

PhysicsSystem::PhysicsSystem(const WorldDef& def) : world_(def) {}
PhysicsSystem::~PhysicsSystem() = default;

uint64_t PhysicsSystem::UserDataFor(const GameObject& object) {
    return object.id().Key();
}

// The collider's own object comes first, since it may be a child of the body's owner. An id not in
// the map falls back to the owner's key kept in the body's user data. Null when the object is
// gone.
GameObject* PhysicsSystem::ObjectOf(BodyId body, ColliderId collider) const {
    if (auto it = colliderObjects_.find(collider.Key()); it != colliderObjects_.end()) {
        auto c = colliders_.find(it->second);
        return c == colliders_.end() ? nullptr : c->second.object.Get();
    }
    return dynamic_cast<GameObject*>(FindObject(ObjectId::FromKey(world_.UserData(body))));
}

BodyId PhysicsSystem::BodyOf(const GameObject& object) const {
    const GameObject* owner = &object;
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->GetComponent<Rigidbody>()) owner = o;
    auto it = bodies_.find(owner->id().Key());
    return it == bodies_.end() ? BodyId{} : it->second.id;
}

void PhysicsSystem::FixedStep(Engine& engine, float dt) {
    if (changed_) {
        Discover(engine);
        // Forces the full pass in SyncBeforeStep, which puts newly made bodies into moving_.
        scanned_ = false;
    }
    SyncBeforeStep(engine);
    const auto events = world_.Step(dt);
    events_.assign(events.begin(), events.end());  // dispatch may change the world
    // Done before dispatch so that handlers see the transforms of this step.
    WriteBackAfterStep();
    Dispatch(engine, events_);
}

void PhysicsSystem::Discover(Engine& engine) {
    // Cleared before the search, so a change reported while binding is kept for the next step.
    changed_ = false;
    for (Collider* c : engine.FindObjectsOfType<Collider>())
        if (!colliders_.count(c->id().Key())) Bind(*c);
}

void PhysicsSystem::Bind(Collider& collider) {
    GameObject& object = collider.gameObject();
    // The nearest Rigidbody, on the object or above it, owns the body. With none, the object owns
    // a static body of its own, shared by the colliders on it.
    GameObject* owner = &object;
    Rigidbody* rb = nullptr;
    for (GameObject* o = &object; o; o = o->parent())
        if (auto* found = o->GetComponent<Rigidbody>()) {
            owner = o;
            rb = found;
            break;
        }
    const uint64_t bodyKey = owner->id().Key();
    auto bodyIt = bodies_.find(bodyKey);
    if (bodyIt == bodies_.end()) {
        BodyDef def;
        def.type = !rb               ? BodyType::Static
                   : rb->isKinematic ? BodyType::Kinematic
                                     : BodyType::Dynamic;
        def.pose = WorldPose(owner->transform());
        if (rb) {
            def.mass = rb->mass;
            def.linear_damping = rb->linearDamping;
            def.angular_damping = rb->angularDamping;
        }
        def.user_data = owner->id().Key();
        def.enabled = owner->activeInHierarchy();
        if (collider.queryOnly) {
            def.group = kQueryOnlyGroup;
            def.mask = 0;
        }
        // The pose doubles as the last pose sent, so a kinematic body isn't moved until its
        // transform changes. The collider count starts at 0 and rises once AddCollider succeeds.
        BoundBody bound{owner, world_.CreateBody(def), def.type, def.pose, 0};
        bodyIt = bodies_.emplace(bodyKey, bound).first;
    }
    ColliderDef def;
    def.shape = ShapeOf(collider, WorldScale(object));
    const Pose ownerPose = WorldPose(owner->transform());
    const glm::quat inv = glm::inverse(ownerPose.rotation);
    // The centre is scaled and turned into a world offset here, then brought into the owner's
    // frame below. With an unrotated owner at (10, 0, 0), an unrotated object at (12, 0, 0), scale
    // 1 and centre (0, 1, 0), the local position is (2, 1, 0).
    const glm::vec3 center = object.transform().rotation() * (collider.center * WorldScale(object));
    def.local.position = inv * (object.transform().position() + center - ownerPose.position);
    def.local.rotation = inv * object.transform().rotation();
    def.is_trigger = collider.isTrigger;
    def.enabled = collider.isActiveAndEnabled();
    def.friction = collider.friction;
    def.restitution = collider.restitution;
    const ColliderId id = world_.AddCollider(bodyIt->second.id, def);
    // A refused collider isn't entered in colliders_, so the next Discover that finds it tries
    // again.
    if (id.IsNull()) {
        log::Warn("physics", "could not add a collider on " + object.name());
        return;
    }
    ++bodyIt->second.colliders;
    // Keeps the enabled state last given to the world, so later passes send only changes.
    colliders_[collider.id().Key()] = {&collider, &object, id, bodyKey, def.enabled};
    colliderObjects_[id.Key()] = collider.id().Key();
}

void PhysicsSystem::DropBody(uint64_t key) {
    auto it = bodies_.find(key);
    if (it == bodies_.end()) return;
    world_.DestroyBody(it->second.id);
    bodies_.erase(it);
}

void PhysicsSystem::SyncBeforeStep(const Engine& engine) {
    // Enabled flags and destroyed components can only have changed when the engine says so.
    if (scanned_ && scannedEpoch_ == engine.activationEpoch() && SyncMovingBodies()) return;
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        BoundCollider& c = it->second;
        Collider* component = c.component.Get();
        // A component waiting to be destroyed is dropped already, so it takes no part in this
        // step.
        if (!component || component->IsDestroyRequested()) {
            world_.RemoveCollider(c.id);
            colliderObjects_.erase(c.id.Key());
            // The body goes with its last collider. The entry itself is erased afterwards, because
            // c and its bodyKey still refer to it.
            if (auto b = bodies_.find(c.bodyKey); b != bodies_.end() && --b->second.colliders == 0)
                DropBody(c.bodyKey);
            it = colliders_.erase(it);
            continue;
        }
        const bool enabled = component->isActiveAndEnabled();
        if (enabled != c.enabled) {
            world_.SetEnabled(c.id, enabled);
            c.enabled = enabled;
        }
        ++it;
    }
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        BoundBody& b = it->second;
        GameObject* owner = b.owner.Get();
        if (!owner) {
            world_.DestroyBody(b.id);
            it = bodies_.erase(it);
            continue;
        }
        const bool active = owner->activeInHierarchy() && !owner->IsDestroyRequested();
        if (active != world_.IsEnabled(b.id)) world_.SetEnabled(b.id, active);
        ++it;
    }
    // Built after the erasing above, so its pointers are to living entries. Disabled and static
    // bodies are left out, which spares the per-step loops from visiting them.
    moving_.clear();
    for (auto& [key, b] : bodies_)
        if (b.type != BodyType::Static && world_.IsEnabled(b.id)) moving_.push_back(&b);
    scanned_ = true;
    scannedEpoch_ = engine.activationEpoch();
    // The result can be ignored: bodies without an owner were just removed.
    SyncMovingBodies();
}

// Returns false as soon as an owner is gone, which sends SyncBeforeStep into the full pass that
// removes the body. Poses sent before that are recorded in lastPose and aren't sent twice.
bool PhysicsSystem::SyncMovingBodies() {
    // Static bodies stay where they were made (a collider moved by code wants a kinematic
    // Rigidbody); only kinematic ones follow their transforms every step.
    for (BoundBody* b : moving_) {
        GameObject* owner = b->owner.Get();
        if (!owner) return false;
        if (b->type != BodyType::Kinematic) continue;
        const Pose now = WorldPose(owner->transform());
        if (!SamePose(now, b->lastPose)) {
            world_.MoveKinematic(b->id, now);
            b->lastPose = now;
        }
    }
    return true;
}

void PhysicsSystem::WriteBackAfterStep() {
    for (BoundBody* b : moving_) {
        // Kinematic bodies take their pose from the transform, so writing back would reverse the
        // flow.
        if (b->type != BodyType::Dynamic) continue;
        GameObject* owner = b->owner.Get();
        if (!owner || !owner->activeInHierarchy()) continue;
        const Pose p = world_.GetPose(b->id);
        // SyncMovingBodies doesn't send a dynamic object's transform to the world, so a position
        // set there by game code is overwritten here.
        owner->transform().SetPositionAndRotation(p.position, p.rotation);
        b->lastPose = p;
    }
}

void PhysicsSystem::Dispatch(Engine& engine, std::span<const TriggerEvent> events) {
    for (const TriggerEvent& e : events) {
        // Handles rather than pointers, because a handler may destroy either object while the
        // event is still being delivered.
        Handle<GameObject> trigger = ObjectOf(e.trigger_body, e.trigger_collider);
        Handle<GameObject> other = ObjectOf(e.other_body, e.other_collider);
        if (!trigger || !other) continue;
        // Each side hears about the other; an object switched off by an earlier handler hears
        // nothing.
        auto send = [&](GameObject& to, GameObject& about) {
            if (!to.activeInHierarchy()) return;
            // A copy of the list, since a handler may add or remove components. Each one is looked
            // up again before its call and skipped if it is gone or switched off by then.
            std::vector<Handle<Component>> targets;
            for (auto& owned : to.components()) targets.emplace_back(owned.get());
            for (auto& h : targets) {
                Component* c = h.Get();
                if (!c || !c->isActiveAndEnabled()) continue;
                switch (e.phase) {
                    case TriggerPhase::Enter:
                        engine.Call(*c, "OnTriggerEnter", [&] { c->OnTriggerEnter(about); });
                        break;
                    case TriggerPhase::Stay:
                        engine.Call(*c, "OnTriggerStay", [&] { c->OnTriggerStay(about); });
                        break;
                    case TriggerPhase::Leave:
                        engine.Call(*c, "OnTriggerExit", [&] { c->OnTriggerExit(about); });
                        break;
                }
            }
        };
        send(*trigger, *other);
        // Tested again because the handlers just called may have destroyed either object.
        if (trigger && other) send(*other, *trigger);
    }
}

void PhysicsSystem::OnSceneUnloading(Engine&, Scene& scene) {
    for (auto it = colliders_.begin(); it != colliders_.end();) {
        GameObject* o = it->second.object.Get();
        // An object that is already gone can't name its scene, so its entry is dropped too; those
        // of other loaded scenes stay.
        if (!o || &o->scene() == &scene) {
            colliderObjects_.erase(it->second.id.Key());
            it = colliders_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = bodies_.begin(); it != bodies_.end();) {
        GameObject* o = it->second.owner.Get();
        if (!o || &o->scene() == &scene) {
            world_.DestroyBody(it->second.id);
            it = bodies_.erase(it);
        } else {
            ++it;
        }
    }
    // Its pointers may now lead to erased bodies. The two flags make the next step look for
    // unbound colliders and rebuild the list.
    moving_.clear();
    scanned_ = false;
    changed_ = true;
}

}  // namespace engine::physics
