#pragma once
// CallList: the calls a scene binds to an event (a button's click, a panel being shown), made in
// the order they were added. A call names its target, a component or object of the scene; once
// the target is destroyed the call is skipped, so a panel that outlives a handler doesn't follow a
// dangling pointer. Each call runs through the engine's dispatcher: one that throws is logged and
// the rest still run.
//
//     button.onClick.Add(menu, &MainMenu::Play);
//     button.onClick.Add(popup, &GameObject::SetActive, false);

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class Component;
}

namespace engine::ui {

class CallList {
  public:
    template <class T>
    void Add(T& target, void (T::*operation)()) {
        calls_.push_back(
            {target.id(), true, [operation](Object& o) { (static_cast<T&>(o).*operation)(); }});
    }
    template <class T, class Arg>
    void Add(T& target, void (T::*operation)(Arg),
             std::type_identity_t<std::decay_t<Arg>> argument) {
        calls_.push_back({target.id(), true, [operation, argument](Object& o) {
                              (static_cast<T&>(o).*operation)(argument);
                          }});
    }
    // A call with no target: it always runs (code-built panels).
    void Add(std::function<void()> call);

    // Makes every call whose target is still there, on behalf of `owner` (named in error lines).
    void Invoke(Component& owner, const char* what) const;

    size_t size() const { return calls_.size(); }
    bool empty() const { return calls_.empty(); }
    void Clear() { calls_.clear(); }

  private:
    struct Call {
        ObjectId target;
        bool hasTarget = false;
        std::function<void(Object&)> run;
    };
    std::vector<Call> calls_;
};

}  // namespace engine::ui
