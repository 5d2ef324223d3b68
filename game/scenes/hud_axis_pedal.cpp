/*
 * Turns presses into writes on a virtual axis, remembering which pointer pressed so that only its
 * release, or disabling, ends the hold.
 */
#include "game/scenes/hud_axis_pedal.h"

#include "packages/input/virtual_input_system.h"

namespace game {

void AxisPedal::OnEnable() {
    pkg::input::VirtualInput& input = pkg::input::Of(engine());
    if (!input.AxisExists(axisName))
        input.RegisterAxis(pkg::input::VirtualInput::CreateAxis(axisName, true));
}

void AxisPedal::OnDisable() {
    if (held()) LetGo();
}

void AxisPedal::OnPointerDown(const engine::ui::PointerEventData& event) {
    if (held()) return;  // a second finger on the pedal changes nothing
    // Pointer 0 is stored as 1, since 0 here means not held.
    heldBy_ = event.pointerId + 1;
    if (pkg::input::VirtualAxis* axis = pkg::input::Of(engine()).GetAxis(axisName))
        axis->Update(value);
}

void AxisPedal::OnPointerUp(const engine::ui::PointerEventData& event) {
    if (heldBy_ == event.pointerId + 1) LetGo();
}

void AxisPedal::LetGo() {
    heldBy_ = 0;
    pkg::input::VirtualAxis* axis = pkg::input::Of(engine()).GetAxis(axisName);
    // If REVERSE (-1) is pressed while GAS (1) is held, lifting GAS reads -1 and leaves it.
    if (axis && axis->OnScreenValue() == value) axis->Update(0);
}

}  // namespace game
