#include "engine/ui/widgets.h"

#include "engine/core/engine.h"

namespace engine::ui {

void Button::Click() {
    if (!interactable) return;
    // A listener may replace the listeners (a panel rebinding its buttons): run a copy.
    const auto listeners = onClick_;
    for (const auto& listener : listeners) engine().Call(*this, "onClick", listener);
}

void Button::OnPointerDown(const PointerEventData& event) {
    if (interactable) pressedBy_ = event.pointerId + 1;
}

void Button::OnPointerUp(const PointerEventData& event) {
    if (pressedBy_ == event.pointerId + 1) pressedBy_ = 0;
}

}  // namespace engine::ui
