/*
 * Packs a small tag into a Bullet object's user indices and reads it back to decide which pairs
 * may collide. ProxiesMeet tests the filter masks first, then uses both tags to reject pairs
 * within one body and pairs whose types have nothing to do.
 */
#include "engine/physics/collision_rules.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::physics {

namespace {
// Sits above the two bits that hold the type: a dynamic trigger is stored as 2 | 4 = 6, and 6 & 3
// gives back 2.
constexpr int kTriggerBit = 1 << 2;
}

void WriteTag(btCollisionObject& object, const ObjectTag& tag) {
    object.setUserIndex(static_cast<int>(tag.body_index));
    object.setUserIndex2(static_cast<int>(tag.collider_index));
    object.setUserIndex3(static_cast<int>(tag.type) | (tag.trigger ? kTriggerBit : 0));
}

bool ReadTag(const btCollisionObject& object, ObjectTag& tag) {
    // Zero is refused along with -1, so a tagged body's index must be at least 1.
    if (object.getUserIndex() <= 0) return false;
    tag.body_index = static_cast<uint32_t>(object.getUserIndex());
    tag.collider_index = static_cast<uint32_t>(object.getUserIndex2());
    const int kind = object.getUserIndex3();
    tag.type = static_cast<BodyType>(kind & 3);
    tag.trigger = (kind & kTriggerBit) != 0;
    return true;
}

bool TypesMeet(const ObjectTag& a, const ObjectTag& b) {
    if (a.trigger || b.trigger) return a.type != BodyType::Static || b.type != BodyType::Static;
    return a.type == BodyType::Dynamic || b.type == BodyType::Dynamic;
}

bool ProxiesMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    if ((a.m_collisionFilterGroup & b.m_collisionFilterMask) == 0) return false;
    if ((b.m_collisionFilterGroup & a.m_collisionFilterMask) == 0) return false;
    const auto* object_a = static_cast<const btCollisionObject*>(a.m_clientObject);
    const auto* object_b = static_cast<const btCollisionObject*>(b.m_clientObject);
    ObjectTag tag_a, tag_b;
    // An untagged object has no type to judge, so the masks alone decide.
    if (!ReadTag(*object_a, tag_a) || !ReadTag(*object_b, tag_b)) return true;
    if (tag_a.body_index == tag_b.body_index) return false;
    return TypesMeet(tag_a, tag_b);
}

}  // namespace engine::physics
