#pragma once
// SlotMap: the table behind every SlotId (engine objects, physics bodies and colliders). It holds
// pointers, raw or owning; an empty slot holds nullptr, and a value's address stays put while other
// slots come and go. Freed slots are reused last-in first-out, which keeps id assignment a pure
// function of the call sequence (physics determinism relies on it). Not thread-safe: each table is
// used from one thread.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/slot_id.h"

namespace engine {

template <class Pointer, class Id>
class SlotMap {
    static auto Raw(const Pointer& p) {
        if constexpr (std::is_pointer_v<Pointer>)
            return p;
        else
            return p.get();
    }

  public:
    using Element = std::remove_pointer_t<decltype(Raw(std::declval<const Pointer&>()))>;

    // A non-null value; returns its new id.
    Id Insert(Pointer value) {
        if (slots_.empty()) slots_.emplace_back();  // slot 0 stays empty: a zero id is null
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        slots_[index].value = std::move(value);
        ++live_;
        return {index, slots_[index].generation};
    }

    // The value under `id`; nullptr for a null, stale or unknown id.
    Element* Find(Id id) const {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? Raw(slot.value) : nullptr;
    }

    // By slot alone, for places that can store only the slot number (Bullet's user indices) and
    // know the value is live. nullptr for slot 0 or an empty slot.
    Element* AtIndex(uint32_t index) const {
        return index < slots_.size() ? Raw(slots_[index].value) : nullptr;
    }
    // The id of the value now in slot `index` (a null id for slot 0 or an index never used).
    Id IdAt(uint32_t index) const {
        if (index == 0 || index >= slots_.size()) return {};
        return {index, slots_[index].generation};
    }

    // Takes the value out and frees its slot; an empty pointer if `id` finds nothing.
    Pointer Erase(Id id) {
        if (Find(id) == nullptr) return Pointer{};
        Slot& slot = slots_[id.index];
        Pointer value = std::move(slot.value);
        slot.value = Pointer{};
        if (++slot.generation == 0) slot.generation = 1;  // 0 never names a live value
        free_.push_back(id.index);
        --live_;
        return value;
    }

    size_t Size() const { return live_; }

    // Visits live values in slot order: visit(Id, Element&).
    template <class F>
    void ForEach(F&& visit) const {
        for (uint32_t i = 1; i < slots_.size(); ++i) {
            if (Element* e = Raw(slots_[i].value)) visit(Id{i, slots_[i].generation}, *e);
        }
    }

  private:
    struct Slot {
        Pointer value{};
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace engine
