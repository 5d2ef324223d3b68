/*
 * Runs the button's calls with itself as owner, unless not interactable.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::Click() {
    if (!interactable) return;
    onClick.Invoke(*this, "onClick");
}

}  // namespace engine::ui
