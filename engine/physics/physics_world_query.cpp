// PhysicsWorld: ray queries and the state hash.

#include "engine/physics/physics_world.h"

#include "engine/physics/bullet_glm.h"
#include "engine/physics/physics_world_internal.h"

#include <algorithm>
#include <cstring>

namespace engine::physics {

namespace {

// The filter both queries share: groups, triggers, the ignored body, still geometry only.
bool QueryMeets(const RayDef& ray, const btBroadphaseProxy& proxy) {
    // Tests the ray's mask against the object's group alone; the object's own mask has no say.
    // Group 4 with mask 6 passes (4 & 6 = 4), group 1 with mask 6 does not.
    if ((static_cast<uint32_t>(proxy.m_collisionFilterGroup) & ray.mask) == 0) return false;
    ObjectTag tag;
    // An untagged object still stops the ray; HitOn then gives no hit for the whole query.
    if (!ReadTag(*static_cast<const btCollisionObject*>(proxy.m_clientObject), tag)) return true;
    if (tag.trigger && !ray.hit_triggers) return false;
    if (ray.static_only && tag.type != BodyType::Static) return false;
    return tag.body_index != ray.ignore.index;
}

class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    explicit RayCallback(const RayDef& ray)
        : ClosestRayResultCallback(ToBt(ray.from), ToBt(ray.to)), ray_(ray) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryMeets(ray_, *proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
        // Bullet only reports hits nearer than the last, so the last one kept is the closest.
        // For a compound, Bullet puts the child index in the triangle index.
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        // The base class stores the hit and lowers the closest fraction, which is what makes
        // Bullet pass over farther ones.
        return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
    }

    // Stays -1 when Bullet gives no shape info, as for a lone convex shape; for a triangle mesh it
    // is a triangle number, not a compound child.
    int child = -1;

private:
    // Held by reference, so the RayDef must outlive the callback; both queries keep the callback
    // on their own stack.
    const RayDef& ray_;
};

// Twin of RayCallback for sweeps: Bullet has separate callback bases for rays and convex shapes,
// so the filter and the child index are hooked in twice.
class SweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
public:
    explicit SweepCallback(const RayDef& ray)
        : ClosestConvexResultCallback(ToBt(ray.from), ToBt(ray.to)), ray_(ray) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryMeets(ray_, *proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normal_in_world) override {
        child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(result, normal_in_world);
    }

    int child = -1;

private:
    const RayDef& ray_;
};

// What a ray and a sphere sweep report of the nearest thing they met; none for an untagged object.
std::optional<RayHit> HitOn(const PhysicsWorld::Impl& world, const btCollisionObject& object,
                            int child, const btVector3& point, const btVector3& normal,
                            float fraction) {
    ObjectTag tag;
    if (!ReadTag(object, tag)) return std::nullopt;
    RayHit hit;
    hit.body = world.BodyAt(tag.body_index);
    hit.collider = world.ColliderOf(object, child);
    hit.point = ToGlm(point);
    hit.normal = ToGlm(normal.normalized());
    hit.fraction = fraction;
    return hit;
}

class Fnv1a {
public:
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
    }
    // Takes x, y and z only: btVector3 stores a fourth float, and whatever it holds must not
    // change the hash.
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
    // A ray of no length has no direction, and Bullet would divide by zero when normalising it.
    if (ray.from == ray.to) return std::nullopt;
    RayCallback callback(ray);
    impl_->world.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    if (!callback.hasHit()) return std::nullopt;
    return HitOn(*impl_, *callback.m_collisionObject, callback.child, callback.m_hitPointWorld,
                 callback.m_hitNormalWorld, callback.m_closestHitFraction);
}

// The fraction measures the centre's travel, while the point lies on the surface met: radius 1
// swept from x = 0 to 20 against a wall at x = 10 stops near x = 9, so fraction is about 0.45 and
// point.x about 10.
std::optional<RayHit> PhysicsWorld::SphereCast(const RayDef& ray, float radius_m) const {
    if (ray.from == ray.to) return std::nullopt;
    SweepCallback callback(ray);
    const btSphereShape sphere(radius_m);
    btTransform from = btTransform::getIdentity(), to = btTransform::getIdentity();
    from.setOrigin(ToBt(ray.from));
    to.setOrigin(ToBt(ray.to));
    impl_->world.convexSweepTest(&sphere, from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    return HitOn(*impl_, *callback.m_hitCollisionObject, callback.child, callback.m_hitPointWorld,
                 callback.m_hitNormalWorld, callback.m_closestHitFraction);
}

// Scans the manifolds of the whole world as the last step left them and folds those of this body
// into one report per other body. An id that finds no body gives an empty list.
std::vector<ContactReport> PhysicsWorld::Contacts(BodyId body) const {
    std::vector<ContactReport> out;
    if (!impl_->Find(body)) return out;
    btDispatcher& dispatcher = impl_->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        ObjectTag a, b;
        if (!ReadTag(*manifold.getBody0(), a) || !ReadTag(*manifold.getBody1(), b)) continue;
        // Trigger manifolds hold points too, but nothing is pushed apart there, so they are not
        // contacts.
        if (a.trigger || b.trigger) continue;
        const bool ours_is_a = a.body_index == body.index;
        if (!ours_is_a && b.body_index != body.index) continue;
        ContactReport report;
        report.other = impl_->BodyAt(ours_is_a ? b.body_index : a.body_index);
        bool touching = false;
        // Starts below zero so that the first touching point sets the normal even when its impulse
        // is 0.
        float strongest = -1;
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Looser than the trigger test in CollectOverlaps, which wants a distance below 0: a
            // body resting with a gap of 0.005 still counts as touching.
            if (point.getDistance() > 0.01f) continue;
            touching = true;
            report.impulse_ns += point.getAppliedImpulse();
            if (point.getAppliedImpulse() <= strongest) continue;
            strongest = point.getAppliedImpulse();
            // Bullet's normal points from B toward A.
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            report.normal = ours_is_a ? normal : -normal;
        }
        if (!touching) continue;
        // A static body's colliders are separate Bullet objects: several manifolds, one report.
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](const ContactReport& r) { return r.other == report.other; });
        if (same == out.end()) {
            out.push_back(report);
        } else {
            if (report.impulse_ns > same->impulse_ns) same->normal = report.normal;
            same->impulse_ns += report.impulse_ns;
        }
    }
    return out;
}

// Two worlds match only if their floats agree bit for bit and their bodies are visited in the same
// order, since each byte is mixed into the running value. A body adds 12 floats of pose, and 6 of
// velocity if it has a rigid body.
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
