#pragma once
// Generational slots behind BodyId and ColliderId. Records live on the heap, so their address
// stays put while other slots come and go. Freed slots are reused last-in first-out, which
// keeps id assignment a pure function of the call sequence (needed for determinism).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine::physics {

template <typename T>
class SlotMap {
public:
    struct Key {
        uint32_t index1 = 0;
        uint32_t generation = 0;
    };

    Key Insert(std::unique_ptr<T> value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.push_back({});
        }
        slots_[index].value = std::move(value);
        ++live_;
        return {index + 1, slots_[index].generation};
    }

    T* Find(uint32_t index1, uint32_t generation) const {
        if (index1 == 0 || index1 > slots_.size()) return nullptr;
        const Slot& slot = slots_[index1 - 1];
        return slot.generation == generation ? slot.value.get() : nullptr;
    }

    // For Bullet user indices, which only carry the slot: the object is known to be live.
    T* AtSlot(uint32_t index1) const {
        if (index1 == 0 || index1 > slots_.size()) return nullptr;
        return slots_[index1 - 1].value.get();
    }

    uint32_t GenerationAt(uint32_t index1) const { return slots_[index1 - 1].generation; }

    std::unique_ptr<T> Erase(uint32_t index1, uint32_t generation) {
        if (Find(index1, generation) == nullptr) return nullptr;
        Slot& slot = slots_[index1 - 1];
        std::unique_ptr<T> value = std::move(slot.value);
        if (++slot.generation == 0) slot.generation = 1;  // 0 never names a live object
        free_.push_back(index1 - 1);
        --live_;
        return value;
    }

    int Size() const { return live_; }

    // Visits live records in slot order.
    template <typename F>
    void ForEach(F&& visit) const {
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].value) visit(Key{i + 1, slots_[i].generation}, *slots_[i].value);
        }
    }

private:
    struct Slot {
        uint32_t generation = 1;
        std::unique_ptr<T> value;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    int live_ = 0;
};

}  // namespace engine::physics
