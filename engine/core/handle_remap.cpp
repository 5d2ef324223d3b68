#include "engine/core/handle_remap.h"

namespace engine::detail {

constinit thread_local HandleRemap* activeHandleRemap = nullptr;

HandleRemap::HandleRemap() : outer_(activeHandleRemap) {
    activeHandleRemap = this;
}

HandleRemap::~HandleRemap() {
    activeHandleRemap = outer_;
}

void HandleRemap::MapObject(const Object& original, Object& copy) {
    objects_[Key(original.id())] = {&copy, &original};
}

void HandleRemap::Apply() {
    for (auto& [handle, note] : notes_) {
        auto it = objects_.find(Key(note.target));
        if (it == objects_.end()) continue;  // outside the tree: keeps pointing at the original
        // The copy has the original's type, so its T part sits as far from its Object part as in
        // the original; this works for handles of any base type, even one only declared here.
        const Copied& c = it->second;
        const auto offset =
            static_cast<const char*>(note.cached) - reinterpret_cast<const char*>(c.original);
        note.rebind(handle, c.copy->id(), reinterpret_cast<char*>(c.copy) + offset);
    }
    notes_.clear();
}

void NoteHandleCopy(void* handle, ObjectId target, const void* cached, HandleRebind rebind) {
    activeHandleRemap->notes_[handle] = {target, cached, rebind};
}

void ForgetHandle(void* handle) {
    activeHandleRemap->notes_.erase(handle);
}

}  // namespace engine::detail
