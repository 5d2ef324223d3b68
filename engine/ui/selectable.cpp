/*
 * Tracks which pointer holds a widget and picks its tint, disabled taking precedence over pressed.
 */
#include "engine/ui/selectable.h"

namespace engine::ui {

glm::vec4 Selectable::StateTint() const {
    if (!interactable) return disabledTint;
    if (isPressed()) return pressedTint;
    return glm::vec4(1.0f);
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    // Adding one keeps pointer 0 distinct from 0, which means not held.
    if (interactable) pressedBy_ = event.pointerId + 1;
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    if (pressedBy_ == event.pointerId + 1) pressedBy_ = 0;
}

}  // namespace engine::ui
