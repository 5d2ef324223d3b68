#pragma once
// Internal: owned named controls in reusable slots, reached by name or by index+generation
// handle. Controls live behind unique_ptr so pointers stay valid until their own removal.
// A registry holds a handful of controls, so lookup by name is a linear scan.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace pkg::input {

// Reads empty (null) once its control is removed; generation 0 is the null handle.
template <class T>
struct ControlHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    bool operator==(const ControlHandle&) const = default;
};

template <class T>
class ControlSlots {
public:
    T* Find(std::string_view name) const {
        for (const Slot& s : slots_)
            if (s.control && s.control->name() == name) return s.control.get();
        return nullptr;
    }

    T* Find(ControlHandle<T> h) const {
        if (!h || h.index >= slots_.size() || slots_[h.index].generation != h.generation) return nullptr;
        return slots_[h.index].control.get();
    }

    ControlHandle<T> Add(T control) {
        uint32_t index = 0;
        while (index < slots_.size() && slots_[index].control) ++index;
        if (index == slots_.size()) slots_.push_back({});
        Slot& s = slots_[index];
        s.control = std::make_unique<T>(std::move(control));
        ++s.generation;
        if (s.generation == 0) s.generation = 1;  // wrapped: never hand out the null generation
        return {index, s.generation};
    }

    bool Remove(const T* control) {
        for (Slot& s : slots_) {
            if (s.control && s.control.get() == control) {
                s.control.reset();
                return true;
            }
        }
        return false;
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.control) f(*s.control);
    }

private:
    struct Slot {
        std::unique_ptr<T> control;
        uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
};

}  // namespace pkg::input
