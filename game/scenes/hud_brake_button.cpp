/*
 * Holds a virtual button down from the first pointer's press until that pointer lifts or the
 * component is disabled, with one release sent for each press.
 */
#include "game/scenes/hud_brake_button.h"

#include "packages/input/virtual_input_system.h"

namespace game {

void BrakeButton::OnEnable() {
    pkg::input::VirtualInput& input = pkg::input::Of(engine());
    if (!input.ButtonExists(buttonName)) input.RegisterButton(pkg::input::VirtualInput::CreateButton(buttonName, true));
}

void BrakeButton::OnDisable() {
    if (!held()) return;
    heldBy_ = 0;
    pkg::input::Of(engine()).SetButtonUp(buttonName);
}

void BrakeButton::OnPointerDown(const engine::ui::PointerEventData& event) {
    if (held()) return;  // a second finger on the pedal changes nothing
    heldBy_ = event.pointerId + 1;
    pkg::input::Of(engine()).SetButtonDown(buttonName);
}

void BrakeButton::OnPointerUp(const engine::ui::PointerEventData& event) {
    // A second finger, ignored when it pressed, fails this test when it lifts, so the first one's
    // hold goes on.
    if (heldBy_ != event.pointerId + 1) return;
    heldBy_ = 0;
    pkg::input::Of(engine()).SetButtonUp(buttonName);
}

}  // namespace game
