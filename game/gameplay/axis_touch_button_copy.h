#pragma once
// AxisTouchButtonCopy: an on-screen touch button driving one named axis of the virtual input. On
// "Horizontal" (steering) it moves the axis smoothly every frame: toward axisValue while held,
// back toward 0 once released. On any other axis it moves the axis one step when pressed and one
// step back when released. A step is responseSpeed x the frame's game time, so nothing moves while
// the game is paused; each step reads the axis's current value, so buttons sharing an axis add up.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "packages/input/virtual_axis.h"

namespace game {

class AxisTouchButtonCopy : public engine::Component, public engine::ui::PointerHandler {
public:
    std::string axisName;            // the virtual axis driven
    float axisValue = 1;             // where the axis goes while held (-1 on a left button), -1..1
    float responseSpeed = 3;         // axis units per second, toward axisValue and back to 0
    float returnToCentreSpeed = 3;   // not read
    bool OnPointerDownInUpdate = false;  // held; kept for "Horizontal" only
    engine::Handle<AxisTouchButtonCopy> m_PairedWith;  // not read
    // The axis driven: the package's axis of that name, or one this button created and registered.
    pkg::input::VirtualAxis* m_Axis = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;

private:
    // m_Axis while the package still holds it (another button on the axis may have removed it).
    pkg::input::VirtualAxis* Axis() const;
    void StepToward(float target);
};

}  // namespace game
