// PhysicsWorld: one simulation step and the trigger events it produces.
//
// Triggers are Bullet objects without contact response: the narrow phase still fills contact
// manifolds for them, which the solver skips. After the step, every manifold touching a trigger
// with a penetrating point is one overlap. Manifolds are exact contacts, so there is no
// bounding-box stage to lag behind as with ghost objects.

#include "engine/physics/physics_world.h"

#include "engine/physics/physics_world_internal.h"

namespace engine::physics {

std::span<const TriggerEvent> PhysicsWorld::Step(float dt) {
    Impl& impl = *impl_;
    if (!(dt > 0.0f)) {
        impl.events.clear();
        return impl.events;
    }
    // Triggers riding on moving bodies follow them before the collision pass sees them.
    impl.bodies.ForEach([&](BodyId, const BodyRec& body) {
        if (body.has_triggers && body.Moving() && body.enabled) impl.PlaceOwnObjects(body, false);
    });
    // No substeps: exactly one step of dt.
    impl.world.stepSimulation(dt, 0, dt);
    impl.CollectOverlaps();
    impl.tracker.Update(impl.overlaps, impl.events);
    return impl.events;
}

std::span<const TriggerEvent> PhysicsWorld::TriggerEvents() const { return impl_->events; }

void PhysicsWorld::Impl::CollectOverlaps() {
    overlaps.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject& a = *manifold->getBody0();
        const btCollisionObject& b = *manifold->getBody1();
        ObjectTag tag_a, tag_b;
        if (!ReadTag(a, tag_a) || !ReadTag(b, tag_b) || !(tag_a.trigger || tag_b.trigger)) continue;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Points within the contact margin but not touching are kept by Bullet; skip them.
            if (point.getDistance() >= 0.0f) continue;
            const ColliderId collider_a = ColliderOf(a, point.m_index0);
            const ColliderId collider_b = ColliderOf(b, point.m_index1);
            if (collider_a.IsNull() || collider_b.IsNull()) continue;
            const bool a_reports = tag_a.trigger && (!tag_b.trigger || collider_a.Key() < collider_b.Key());
            const BodyId body_a = BodyAt(tag_a.body_index);
            const BodyId body_b = BodyAt(tag_b.body_index);
            if (a_reports) {
                overlaps.push_back({collider_a, collider_b, body_a, body_b});
            } else {
                overlaps.push_back({collider_b, collider_a, body_b, body_a});
            }
        }
    }
}

}  // namespace engine::physics
