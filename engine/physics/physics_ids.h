#pragma once
// Ids of a PhysicsWorld's bodies and colliders (see engine/core/slot_id.h): zero is null, and once
// the object is destroyed its id finds nothing, even after the slot is reused.

#include "engine/core/slot_id.h"

namespace engine::physics {

struct BodyRec;
struct ColliderRec;
using BodyId = SlotId<BodyRec>;
using ColliderId = SlotId<ColliderRec>;

}  // namespace engine::physics
