#pragma once
// Every engine object (game objects and components) lives in one table of slots. An ObjectId is the slot
// index plus the slot's generation, so an id kept after its object was destroyed tests invalid instead of
// pointing at whatever reuses the slot. Handle<T> wraps an id for typed, non-owning references.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 is never a live slot: a default id is null
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // True once destruction was requested; the object still exists until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class Engine;
    friend class GameObject;
    ObjectId id_;
    bool destroyRequested_ = false;
};

// Looks up a live object by id; nullptr when the id is null or stale.
Object* FindObject(ObjectId id);
// Number of live objects, for leak checks in tests.
size_t LiveObjectCount();

// Thrown when code follows an empty handle: the dispatcher that called the code logs it and goes on.
class NullReference : public std::runtime_error {
public:
    explicit NullReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
