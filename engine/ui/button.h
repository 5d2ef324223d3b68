#pragma once
// Button: a selectable that runs its call list when clicked (a release over it, Enter or gamepad
// A while focused), only while interactable.

#include <functional>

#include "engine/ui/call_list.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable {
  public:
    CallList onClick;

    // A call with no target (code-built panels); scene bindings name theirs through onClick.Add.
    void AddListener(std::function<void()> listener) { onClick.Add(std::move(listener)); }
    void RemoveAllListeners() { onClick.Clear(); }
    // Runs every call in order; nothing when not interactable.
    void Click();

    void OnClick() override { Click(); }
};

}  // namespace engine::ui
