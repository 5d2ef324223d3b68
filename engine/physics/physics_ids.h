#pragma once
// Handles to bodies and colliders of a PhysicsWorld: a slot index plus a generation count.
// Zero is null; once the object is destroyed its id reads invalid, even after the slot is reused.

#include <compare>
#include <cstdint>

namespace engine::physics {

struct BodyId {
    uint32_t index1 = 0;      // slot + 1; 0 = null
    uint32_t generation = 0;  // bumped when the slot is freed

    bool IsNull() const { return index1 == 0; }
    uint64_t Key() const { return (uint64_t{index1} << 32) | generation; }
    auto operator<=>(const BodyId&) const = default;
};

struct ColliderId {
    uint32_t index1 = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index1 == 0; }
    uint64_t Key() const { return (uint64_t{index1} << 32) | generation; }
    auto operator<=>(const ColliderId&) const = default;
};

}  // namespace engine::physics
