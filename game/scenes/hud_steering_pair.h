#pragma once
// SteeringPair: keeps the two on-screen steering buttons from fighting over their shared axis. A
// steering touch button that is not held draws the axis back toward 0 every frame, which cancels
// its held partner step for step; so while this button is held, its partner's pull is off.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/axis_touch_button_copy.h"

namespace game {

class SteeringPair : public engine::Component, public engine::ui::PointerHandler {
public:
    engine::Handle<AxisTouchButtonCopy> partner;
    float partnerResponse_per_s = 3;  // the partner's responseSpeed, given back on release

    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;
    void OnDisable() override;

private:
    void Hold(bool held);
    int heldBy_ = 0;  // pointer id + 1 while pressed
};

}  // namespace game
