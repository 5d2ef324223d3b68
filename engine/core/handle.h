#pragma once
// Handle<T>: a non-owning reference to an engine object that reads empty once the object is
// destroyed. Following an empty handle with -> throws NullReference, which ends the calling
// callback only.
//
// A handle copied while Instantiate copies an object tree (a component's field) is noted, so that
// one pointing into the tree is turned to the copy's object (handle_remap.h). Outside a copy the
// note costs one thread-local test.

#include <string>

#include "engine/core/handle_remap.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace engine {

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {  // NOLINT: implicit on purpose, fields are assigned from raw pointers in
                         // scene builders
        if (object) {
            id_ = object->id();
            cached_ = object;
        }
    }
    Handle(T& object) : Handle(&object) {}
    Handle(const Handle& other) : id_(other.id_), cached_(other.cached_) { NoteCopy(); }
    Handle& operator=(const Handle& other) {
        id_ = other.id_;
        cached_ = other.cached_;
        NoteCopy();
        return *this;
    }
    ~Handle() {
        if (detail::activeHandleRemap) [[unlikely]]
            detail::ForgetHandle(this);
    }

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    // The object, or nullptr once it is gone.
    T* Get() const { return FindObject(id_) ? cached_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }

    ObjectId id() const { return id_; }
    void Reset() { *this = Handle(); }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    T& Deref() const {
        T* p = Get();
        if (!p) throw NullReference(std::string("empty reference to ") + TypeName<T>());
        return *p;
    }
    void NoteCopy() {
        if (detail::activeHandleRemap && id_.index != 0) [[unlikely]]
            detail::NoteHandleCopy(this, id_, cached_, &Rebind);
    }
    // Points the handle at `object`, the copy of what it pointed at; `cached` is `object` seen as
    // a T (worked out by the remap, which knows where T sits inside the original).
    static void Rebind(void* handle, ObjectId object, void* cached) {
        auto* h = static_cast<Handle*>(handle);
        h->id_ = object;
        h->cached_ = static_cast<T*>(cached);
    }

    ObjectId id_;
    T* cached_ = nullptr;
};

}  // namespace engine
