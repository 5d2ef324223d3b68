/*
 * Turns pointer drags into a wheel angle and the angle into an axis value. The pointer handlers
 * track which pointer holds the wheel and its last angle; Update springs a released wheel back or,
 * once it is centred, mirrors the axis in the picture. Axis writes all go through Turn, whose
 * writing_ flag tells Update which of the two to do.
 */
#include "game/scenes/hud_steering_wheel.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "packages/input/virtual_input_system.h"

namespace game {

namespace {

// The same direction in -180..180 degrees.
float Wrapped(float deg) {
    // Crossing straight down from 170 to -170 gives -340, which becomes 20: a small clockwise step
    // instead of almost a full turn back.
    return std::remainder(deg, 360.0f);
}

}  // namespace

void SteeringWheel::OnEnable() {
    pkg::input::VirtualInput& input = pkg::input::Of(engine());
    if (!input.AxisExists(axisName))
        input.RegisterAxis(pkg::input::VirtualInput::CreateAxis(axisName, true));
}

void SteeringWheel::OnDisable() {
    heldBy_ = 0;
    lastAngle_.reset();
    // An idle wheel skips this, so hiding it doesn't zero an axis that something else is steering.
    if (turnDeg_ != 0 || writing_) Turn(0);
}

void SteeringWheel::Update() {
    if (held() && engine().time().timeScale() == 0) {
        heldBy_ = 0;  // the pause took the wheel out of the player's hand
        lastAngle_.reset();
    }
    if (held()) return;
    if (!writing_) {
        // Steered by the keys, a pad or the autopilot, the picture turns as the wheel would.
        const pkg::input::VirtualAxis* axis = pkg::input::Of(engine()).GetAxis(axisName);
        if (engine::ui::Image* image = picture.Get())
            image->rotationDeg = axis ? axis->Value() * maxTurnDeg : 0.0f;
        return;
    }
    const float step = returnDegPerSecond * engine().time().unscaledDeltaTime();
    // At 60 frames per second a step is 8 degrees; a turn of 5 goes straight to 0 rather than
    // swinging past it, and that last Turn ends the writing.
    Turn(std::abs(turnDeg_) <= step ? 0 : turnDeg_ - std::copysign(step, turnDeg_));
}

void SteeringWheel::OnPointerDown(const engine::ui::PointerEventData& event) {
    if (held()) return;  // a second finger on the wheel changes nothing
    // The offset keeps pointer id 0 apart from 0, which means nobody holds the wheel.
    heldBy_ = event.pointerId + 1;
    lastAngle_ = PointerAngle(event.position);
}

void SteeringWheel::OnPointerUp(const engine::ui::PointerEventData& event) {
    if (heldBy_ != event.pointerId + 1) return;
    heldBy_ = 0;
    lastAngle_.reset();
}

void SteeringWheel::OnPointerDrag(const engine::ui::PointerEventData& event) {
    if (heldBy_ != event.pointerId + 1) return;
    const std::optional<float> angle = PointerAngle(event.position);
    // The clamp drops any excess past the stop, so turning back takes effect at once.
    if (angle && lastAngle_)
        Turn(std::clamp(turnDeg_ + Wrapped(*angle - *lastAngle_), -maxTurnDeg, maxTurnDeg));
    // Inside the dead zone this clears the reference, and the first drag outside only sets a new
    // one, without a jump.
    lastAngle_ = angle;
}

std::optional<float> SteeringWheel::PointerAngle(glm::vec2 screen_px) const {
    const auto* ui = engine().system<engine::ui::UiSystem>();
    if (!ui) return std::nullopt;
    const engine::ui::Rect rect = ui->RectOf(engine(), gameObject());
    const glm::vec2 fromCentre = screen_px - rect.center();
    const float radius = std::min(rect.size().x, rect.size().y) * 0.5f;
    if (radius <= 0 || glm::length(fromCentre) < deadZone * radius) return std::nullopt;
    // Screen y grows downward: straight up is -y, and clockwise is toward +x.
    return glm::degrees(std::atan2(fromCentre.x, -fromCentre.y));
}

void SteeringWheel::Turn(float turnDeg) {
    turnDeg_ = turnDeg;
    if (engine::ui::Image* image = picture.Get()) image->rotationDeg = turnDeg_;
    pkg::input::VirtualAxis* axis = pkg::input::Of(engine()).GetAxis(axisName);
    // A turn of 60 out of 120 writes 0.5. Turn(0) still writes its 0 before the flag clears,
    // leaving the axis centred.
    if (axis) axis->Update(maxTurnDeg > 0 ? turnDeg_ / maxTurnDeg : 0);
    writing_ = turnDeg_ != 0;
}

}  // namespace game
