#include "engine/core/object.h"

#include <cassert>

namespace engine {

// Constant-initialised, so objects made during another file's static initialisation find it ready.
constinit SlotMap<Object*, ObjectId> detail::objectTable;

Object::Object() : id_(detail::objectTable.Insert(this)) {}

Object::~Object() {
    [[maybe_unused]] Object* erased = detail::objectTable.Erase(id_);
    assert(erased == this);  // every id handed out for this object is now stale
}

size_t LiveObjectCount() {
    return detail::objectTable.Size();
}

}  // namespace engine
