#include "engine/core/object.h"

#include <cassert>

namespace engine {

// Constant-initialised, so objects made during another file's static initialisation find it ready.
constinit detail::ObjectTable detail::objectTable;

Object::Object() {
    detail::ObjectTable& t = detail::objectTable;
    if (t.slots.empty()) t.slots.emplace_back();  // the null slot
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    detail::ObjectTable& t = detail::objectTable;
    detail::ObjectSlot& slot = t.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;  // every id handed out for this object is now stale
    t.freeSlots.push_back(id_.index);
    --t.live;
}

size_t LiveObjectCount() {
    return detail::objectTable.live;
}

}  // namespace engine
