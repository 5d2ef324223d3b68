#include "engine/core/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Objects are made and destroyed on the main thread only, so the table needs no lock.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so that a zero id is null
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

}  // namespace

Object::Object() {
    ObjectTable& t = table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = table();
    Slot& slot = t.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    ++slot.generation;  // every id handed out for this object is now stale
    t.freeSlots.push_back(id_.index);
    --t.live;
}

Object* FindObject(ObjectId id) {
    if (id.index == 0) return nullptr;
    ObjectTable& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t LiveObjectCount() { return table().live; }

}  // namespace engine
