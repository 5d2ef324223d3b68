#pragma once
// The seam between Handle<T> and Instantiate: while a copy of an object tree is made, every handle
// copied is noted with what it points at; when the copy is complete, the handles that point at an
// object of the original tree are pointed at that object's copy, and the rest (scene objects
// outside the tree) are left as they are. Handles destroyed before then are forgotten. Main thread
// only.

#include <cstdint>
#include <vector>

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
        uint64_t key;  // the original's id
        Object* copy;
        const Object* original;
    };
    struct Note {
        void* handle;
        ObjectId target;
        const void* cached;  // the target as the handle's T
        HandleRebind rebind;
    };
    // Flat lists: a copy notes a few dozen objects and handles, and maps would allocate for each.
    std::vector<Copied> objects_;  // sorted by key in Apply
    std::vector<Note> notes_;      // a handle noted twice (assigned again) counts by its last note
    HandleRemap* outer_;
};

// Non-null while a tree is being copied on this thread.
extern constinit thread_local HandleRemap* activeHandleRemap;
void NoteHandleCopy(void* handle, ObjectId target, const void* cached, HandleRebind rebind);
void ForgetHandle(void* handle);

}  // namespace engine::detail
