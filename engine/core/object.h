#pragma once
// Every engine object (game objects and components) lives in one table of slots. An ObjectId is the
// slot index plus the slot's generation, so an id kept after its object was destroyed tests invalid
// instead of pointing at whatever reuses the slot. Handle<T> wraps an id for typed, non-owning
// references.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/slot_map.h"

namespace engine {

class Object;
using ObjectId = SlotId<Object>;

class Object {
  public:
    Object();
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // True once destruction was requested; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

  protected:
    // A copy is a new object with an id of its own (components copied by Instantiate).
    Object(const Object& /*original*/) : Object() {}

  private:
    friend class Engine;
    friend class GameObject;
    ObjectId id_;
    bool destroyRequested_ = false;
};

namespace detail {
// The slot table (object.cpp). Handles look objects up many times a frame, so the lookup is inline.
// Objects are made and destroyed on the main thread only, so the table needs no lock.
extern constinit SlotMap<Object*, ObjectId> objectTable;
}  // namespace detail

// Looks up a live object by id; nullptr when the id is null or stale.
inline Object* FindObject(ObjectId id) {
    return detail::objectTable.Find(id);
}
// Number of live objects, for leak checks in tests.
size_t LiveObjectCount();

// Thrown when code follows an empty handle: the dispatcher that called the code logs it and goes
// on.
class NullReference : public std::runtime_error {
  public:
    explicit NullReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
