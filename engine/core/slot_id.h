#pragma once
// SlotId: the engine's one id shape, passed by value: a slot number plus that slot's generation.
// Slot 0 is never used, so a default id is null. A slot's generation moves on when its value is
// erased, so an id kept after that finds nothing, even once the slot holds something new. The tag
// keeps the ids of different tables apart: a BodyId is no ColliderId.

#include <compare>
#include <cstdint>

namespace engine {

template <class Tag>
struct SlotId {
    uint32_t index = 0;       // slot number; 0 = null
    uint32_t generation = 0;  // the slot's generation when the id was handed out

    bool IsNull() const { return index == 0; }
    // Index and generation in one number, for hash maps and a stable order (older slots first).
    uint64_t Key() const { return (uint64_t{index} << 32) | generation; }
    static SlotId FromKey(uint64_t key) {
        return {static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xFFFFFFFFu)};
    }
    auto operator<=>(const SlotId&) const = default;
};

}  // namespace engine
