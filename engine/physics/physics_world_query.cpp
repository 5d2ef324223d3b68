// PhysicsWorld: ray queries and the state hash.

#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_glm.h"
#include "engine/physics/physics_world_internal.h"

#include <cstring>

namespace engine::physics {

namespace {

class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    explicit RayCallback(const RayDef& ray)
        : ClosestRayResultCallback(ToBt(ray.from), ToBt(ray.to)), ray_(ray) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & ray_.mask) == 0) return false;
        ObjectTag tag;
        if (!ReadTag(*static_cast<const btCollisionObject*>(proxy->m_clientObject), tag)) return true;
        if (tag.trigger && !ray_.hit_triggers) return false;
        return tag.body_index != ray_.ignore.index;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
        // Bullet only reports hits nearer than the last, so the last one kept is the closest.
        // For a compound, Bullet puts the child index in the triangle index.
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
    }

    int child = -1;

private:
    const RayDef& ray_;
};

class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
    }
    void Add(const btVector3& v) {
        const float xyz[3] = {v.x(), v.y(), v.z()};
        Add(xyz, sizeof xyz);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(const RayDef& ray) const {
    if (ray.from == ray.to) return std::nullopt;
    RayCallback callback(ray);
    impl_->world.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) return std::nullopt;
    ObjectTag tag;
    if (!ReadTag(*callback.m_collisionObject, tag)) return std::nullopt;
    RayHit hit;
    hit.body = impl_->BodyAt(tag.body_index);
    hit.collider = impl_->ColliderOf(*callback.m_collisionObject, callback.child);
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
    hit.fraction = callback.m_closestHitFraction;
    return hit;
}

uint64_t PhysicsWorld::StateHash() const {
    Fnv1a hash;
    impl_->bodies.ForEach([&](BodyId, const BodyRec& body) {
        const btTransform transform = impl_->BodyTransform(body);
        for (int row = 0; row < 3; ++row) hash.Add(transform.getBasis()[row]);
        hash.Add(transform.getOrigin());
        if (body.rigid) {
            hash.Add(body.rigid->getLinearVelocity());
            hash.Add(body.rigid->getAngularVelocity());
        }
    });
    return hash.Value();
}

}  // namespace engine::physics
