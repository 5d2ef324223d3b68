#pragma once
// PhysicsSystem: the scene side of the physics world. Each fixed step it turns collider and rigid
// body components into world bodies (one body per object with a Rigidbody, holding the colliders
// on it and on children without one of their own; a static body per object whose colliders have no
// Rigidbody above them), follows their enabled flags and the transforms of kinematic bodies (a
// static body stays where it was made: give a collider that code moves a kinematic Rigidbody),
// steps the world once,
// writes dynamic poses back, and sends the step's trigger events to both objects' components.
//
// Bodies made directly in the world (the car, traffic) set BodyDef::user_data = UserDataFor(object)
// so their trigger events reach that object.

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

class PhysicsSystem : public EngineSystem {
  public:
    explicit PhysicsSystem(const WorldDef& def = {});
    ~PhysicsSystem() override;

    PhysicsWorld& world() { return world_; }
    static uint64_t UserDataFor(const GameObject& object);
    // The object a body's trigger events go to; nullptr when gone.
    GameObject* ObjectOf(BodyId body, ColliderId collider) const;
    // The world body made for an object's colliders (null id until the next step made it).
    BodyId BodyOf(const GameObject& object) const;

    void MarkChanged() { changed_ = true; }

    void FixedStep(Engine& engine, float dt) override;
    void OnSceneUnloading(Engine& engine, Scene& scene) override;

  private:
    struct BoundBody {
        Handle<GameObject> owner;
        BodyId id;
        BodyType type;
        Pose lastPose;
        int colliders = 0;
    };
    struct BoundCollider {
        Handle<Collider> component;
        Handle<GameObject> object;
        ColliderId id;
        uint64_t bodyKey;
        bool enabled;
    };

    void Discover(Engine& engine);
    void Bind(Collider& collider);
    void SyncBeforeStep(const Engine& engine);
    bool SyncMovingBodies();  // false when a moving body's owner is gone: a full scan is due
    void WriteBackAfterStep();
    void Dispatch(Engine& engine, std::span<const TriggerEvent> events);
    void DropBody(uint64_t key);

    PhysicsWorld world_;
    bool changed_ = true;
    std::unordered_map<uint64_t, BoundBody> bodies_;          // by owner object
    std::unordered_map<uint64_t, BoundCollider> colliders_;   // by collider component
    std::unordered_map<uint64_t, uint64_t> colliderObjects_;  // world collider key -> component key
    std::vector<TriggerEvent> events_;
    // Kinematic and dynamic bodies, the only ones a step has to touch while no flag changed
    // (Engine::activationEpoch). Rebuilt by every full scan; unordered_map nodes stay put.
    std::vector<BoundBody*> moving_;
    uint64_t scannedEpoch_ = 0;
    bool scanned_ = false;
};

}  // namespace engine::physics
