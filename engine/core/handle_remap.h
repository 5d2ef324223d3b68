#pragma once
// The seam between Handle<T> and Instantiate: while a copy of an object tree is made, every handle
// copied is noted with what it points at; when the copy is complete, the handles that point at an
// object of the original tree are pointed at that object's copy, and the rest (scene objects
// outside the tree) are left as they are. Handles destroyed before then are forgotten. Main thread
// only.

#include <cstdint>
#include <unordered_map>

#include "engine/core/object.h"

namespace engine::detail {

using HandleRebind = void (*)(void* handle, ObjectId object, void* cached);

class HandleRemap {
  public:
    // Makes this the remap that copied handles report to, until it is destroyed (scopes nest).
    HandleRemap();
    ~HandleRemap();
    HandleRemap(const HandleRemap&) = delete;
    HandleRemap& operator=(const HandleRemap&) = delete;

    // `copy` is the copy of the object `original`.
    void MapObject(const Object& original, Object& copy);
    // Repoints the noted handles that point into the copied tree and forgets every note.
    void Apply();

  private:
    friend void NoteHandleCopy(void*, ObjectId, const void*, HandleRebind);
    friend void ForgetHandle(void*);
    struct Copied {
        Object* copy;
        const Object* original;
    };
    struct Note {
        ObjectId target;
        const void* cached;  // the target as the handle's T
        HandleRebind rebind;
    };
    static uint64_t Key(ObjectId id) { return uint64_t{id.index} << 32 | id.generation; }

    std::unordered_map<uint64_t, Copied> objects_;
    std::unordered_map<void*, Note> notes_;
    HandleRemap* outer_;
};

// Non-null while a tree is being copied on this thread.
extern constinit thread_local HandleRemap* activeHandleRemap;
void NoteHandleCopy(void* handle, ObjectId target, const void* cached, HandleRebind rebind);
void ForgetHandle(void* handle);

}  // namespace engine::detail
