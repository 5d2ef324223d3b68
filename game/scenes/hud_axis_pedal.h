#pragma once
// AxisPedal: an on-screen pedal holding a virtual axis at `value` while a pointer presses it, and
// putting it back to 0 the moment that pointer lets go. Press and release each set the axis
// outright, with no step over the frame's time, so a release is never lost: one that comes while
// the game is paused (time scale 0) leaves the axis at 0 when play resumes. The steering buttons
// keep their smooth touch button (AxisTouchButtonCopy); the pedals are bound with this.
//
// The axis is registered (matched with the keyboard and gamepad binding) when no control of that
// name exists yet. Two pedals may share an axis (GAS +1, REVERSE -1): a release only clears the
// value its own press set, so lifting one pedal leaves the other's value alone.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class AxisPedal : public engine::Component, public engine::ui::PointerHandler {
public:
    std::string axisName = "Vertical";
    float value = 1;  // while pressed, -1..1

    void OnEnable() override;
    // Lets go when the pedal is hidden mid-press: its release would never arrive.
    void OnDisable() override;
    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;

    bool held() const { return heldBy_ != 0; }

private:
    void LetGo();
    int heldBy_ = 0;  // pointer id + 1 while pressed
};

}  // namespace game
