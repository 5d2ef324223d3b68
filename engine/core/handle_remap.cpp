#include "engine/core/handle_remap.h"

#include <algorithm>

namespace engine::detail {

constinit thread_local HandleRemap* activeHandleRemap = nullptr;

HandleRemap::HandleRemap() : outer_(activeHandleRemap) {
    objects_.reserve(64);
    notes_.reserve(64);
    activeHandleRemap = this;
}

HandleRemap::~HandleRemap() {
    activeHandleRemap = outer_;
}

void HandleRemap::MapObject(const Object& original, Object& copy) {
    objects_.push_back({original.id().Key(), &copy, &original});
}

void HandleRemap::Apply() {
    auto byKey = [](const Copied& a, const Copied& b) { return a.key < b.key; };
    std::sort(objects_.begin(), objects_.end(), byKey);
    for (const Note& note : notes_) {
        const Copied probe{note.target.Key(), nullptr, nullptr};
        auto it = std::lower_bound(objects_.begin(), objects_.end(), probe, byKey);
        if (it == objects_.end() || it->key != probe.key)
            continue;  // outside the tree: keeps pointing at the original
        // The copy has the original's type, so its T part sits as far from its Object part as in
        // the original; this works for handles of any base type, even one only declared here.
        const auto offset =
            static_cast<const char*>(note.cached) - reinterpret_cast<const char*>(it->original);
        note.rebind(note.handle, it->copy->id(), reinterpret_cast<char*>(it->copy) + offset);
    }
    notes_.clear();
}

void NoteHandleCopy(void* handle, ObjectId target, const void* cached, HandleRebind rebind) {
    // A handle assigned again during the copy is repointed once, by what it holds last.
    ForgetHandle(handle);
    activeHandleRemap->notes_.push_back({handle, target, cached, rebind});
}

void ForgetHandle(void* handle) {
    // Most handles forgotten are temporaries noted a moment before: look from the end.
    std::vector<HandleRemap::Note>& notes = activeHandleRemap->notes_;
    for (size_t i = notes.size(); i-- > 0;)
        if (notes[i].handle == handle) {
            notes.erase(notes.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

}  // namespace engine::detail
