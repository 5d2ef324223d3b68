/*
 * Holds an on/off state and updates the checkmark before the change calls run.
 */
#include "engine/ui/toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    ShowState();
    onValueChanged.Invoke(*this, "onValueChanged");
}

void Toggle::ShowState() {
    if (GameObject* mark = checkmark.Get()) mark->SetActive(on_);
}

}  // namespace engine::ui
