/*
 * Moves a named virtual axis from an on-screen button in steps limited by responseSpeed. Enabling
 * joins the existing axis of that name or registers one. Pointer events step it, and for the
 * steering axis they also set a flag that Update follows each frame, back to 0 after release.
 */
#include "game/gameplay/axis_touch_button_copy.h"

#include <cmath>

#include "engine/core/engine.h"
#include "packages/input/virtual_input_system.h"

namespace game {

namespace {

constexpr const char* kSteeringAxis = "Horizontal";

}  // namespace

void AxisTouchButtonCopy::OnEnable() {
    pkg::input::VirtualInput& input = pkg::input::Of(engine());
    if (input.AxisExists(axisName)) {
        m_Axis = input.GetAxis(axisName);
        return;
    }
    m_Axis = input.GetAxis(input.RegisterAxis(pkg::input::VirtualInput::CreateAxis(axisName, true)));
}

void AxisTouchButtonCopy::OnDisable() {
    if (Axis()) pkg::input::Of(engine()).RemoveAxis(axisName);
    m_Axis = nullptr;
}

pkg::input::VirtualAxis* AxisTouchButtonCopy::Axis() const {
    // The stored pointer counts only while the input system still returns the same axis for the
    // name, so a removed or replaced one is not updated.
    if (!m_Axis) return nullptr;
    return pkg::input::Of(engine()).GetAxis(axisName) == m_Axis ? m_Axis : nullptr;
}

void AxisTouchButtonCopy::StepToward(float target) {
    pkg::input::VirtualAxis* axis = Axis();
    if (!axis) return;
    const float d = responseSpeed * engine().time().deltaTime();
    const float value = axis->OnScreenValue();
    // Landing on the target within one step prevents overshoot: 0.95 toward 1 with d = 0.1 gives
    // 1, not 1.05.
    if (std::abs(value - target) <= d)
        axis->Update(target);
    else
        axis->Update(value + (target > value ? d : -d));
}

void AxisTouchButtonCopy::OnPointerDown(const engine::ui::PointerEventData& /*event*/) {
    StepToward(axisValue);
    if (axisName == kSteeringAxis) OnPointerDownInUpdate = true;
}

void AxisTouchButtonCopy::OnPointerUp(const engine::ui::PointerEventData& /*event*/) {
    StepToward(0);
    if (axisName == kSteeringAxis) OnPointerDownInUpdate = false;
}

void AxisTouchButtonCopy::Update() {
    if (axisName == kSteeringAxis) StepToward(OnPointerDownInUpdate ? axisValue : 0);
}

}  // namespace game
