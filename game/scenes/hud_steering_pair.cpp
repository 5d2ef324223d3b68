#include "game/scenes/hud_steering_pair.h"

namespace game {

void SteeringPair::Hold(bool held) {
    if (AxisTouchButtonCopy* other = partner.Get()) other->responseSpeed = held ? 0.0f : partnerResponse_per_s;
}

void SteeringPair::OnPointerDown(const engine::ui::PointerEventData& event) {
    if (heldBy_ != 0) return;
    heldBy_ = event.pointerId + 1;
    Hold(true);
}

void SteeringPair::OnPointerUp(const engine::ui::PointerEventData& event) {
    if (heldBy_ != event.pointerId + 1) return;
    heldBy_ = 0;
    Hold(false);
}

void SteeringPair::OnDisable() {
    if (heldBy_ == 0) return;
    heldBy_ = 0;
    Hold(false);
}

}  // namespace game
