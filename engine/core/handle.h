#pragma once
// Handle<T>: a non-owning reference to an engine object that reads empty once the object is destroyed.
// Following an empty handle with -> throws NullReference, which ends the calling callback only.

#include <string>
#include "engine/core/type_name.h"

#include "engine/core/object.h"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) {  // NOLINT: implicit on purpose, fields are assigned from raw pointers in scene builders
        if (object) {
            id_ = object->id();
            cached_ = object;
        }
    }
    Handle(T& object) : Handle(&object) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.Get()) {}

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

    ObjectId id_;
    T* cached_ = nullptr;
};

}  // namespace engine
