#pragma once
// SteeringPair: settles who moves the steering axis the two on-screen steering buttons share. A
// steering touch button moves the axis every frame (toward its value while held, back toward 0
// otherwise), so left alone the released button cancels its held partner step for step, and both
// keep pulling at an axis other code sets (the autopilot, a replay). With one SteeringPair on each
// button (added before its touch button, so it decides first):
//   held                          this button steers
//   partner held                  this button keeps still
//   just released                 this button draws the axis back to 0, then keeps still

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/axis_touch_button_copy.h"

namespace game {

class SteeringPair : public engine::Component, public engine::ui::PointerHandler {
public:
    engine::Handle<AxisTouchButtonCopy> self;     // the touch button on this object
    engine::Handle<AxisTouchButtonCopy> partner;  // the other direction's
    float response_per_s = 3;  // the touch button's speed while it steers or draws back

    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;
    void Update() override;

private:
    void Decide(bool held);
    bool returning_ = false;
};

}  // namespace game
