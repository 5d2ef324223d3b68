#include "game/scenes/hud_steering_pair.h"

#include "packages/input/virtual_input_system.h"

namespace game {

void SteeringPair::Decide(bool held) {
    AxisTouchButtonCopy* touch = self.Get();
    if (!touch) return;
    const AxisTouchButtonCopy* other = partner.Get();
    if (held) {
        returning_ = false;
    } else if (other && other->OnPointerDownInUpdate) {
        returning_ = false;  // the partner steers now
    } else if (returning_) {
        const pkg::input::VirtualAxis* axis = pkg::input::Of(engine()).GetAxis(touch->axisName);
        returning_ = axis && axis->OnScreenValue() != 0.0f;
    }
    touch->responseSpeed = held || returning_ ? response_per_s : 0.0f;
}

void SteeringPair::OnPointerDown(const engine::ui::PointerEventData& /*event*/) { Decide(true); }

void SteeringPair::OnPointerUp(const engine::ui::PointerEventData& /*event*/) {
    returning_ = true;
    Decide(false);  // the touch button's own release step (right after this) moves at full speed
}

void SteeringPair::Update() {
    const AxisTouchButtonCopy* touch = self.Get();
    Decide(touch && touch->OnPointerDownInUpdate);
}

}  // namespace game
