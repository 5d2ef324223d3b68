#pragma once
// NotCopied<T>: a component field that belongs to the running object, not to its set-up (a cache,
// a flag that this object made its own material). A copy made by Instantiate starts it at T's
// default; everything else about it reads like a T.

#include <utility>

namespace engine {

template <class T>
class NotCopied {
  public:
    NotCopied() = default;
    NotCopied(T value) : value_(std::move(value)) {}  // NOLINT: reads like the T it holds
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    NotCopied& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }

    operator const T&() const { return value_; }  // NOLINT: reads like the T it holds
    T& get() { return value_; }
    const T& get() const { return value_; }

  private:
    T value_{};
};

}  // namespace engine
