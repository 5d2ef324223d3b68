/*
 * Turns pointer positions and left/right steps into a clamped value, shown by the fill and knob.
 * Both inputs end in SetValue, which updates the picture before the change calls run. Pointer
 * positions are measured against the rectangle the UI system reports for the slider.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

void Slider::SetValue(float value) {
    // std::clamp needs its limits in order, so minValue may be the larger one, which reverses the
    // track.
    float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    ShowValue();
    onValueChanged.Invoke(*this, "onValueChanged");
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero.
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

bool Slider::OnNavigate(NavDirection direction) {
    if (direction != NavDirection::Left && direction != NavDirection::Right) return false;
    // With whole numbers, a step of 0.1 would round back to the old value, so the slider would
    // never move.
    const float by = wholeNumbers ? std::max(1.0f, std::round(step)) : step;
    if (interactable) SetValue(value_ + (direction == NavDirection::Right ? by : -by));
    return true;
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (interactable) SetFromPointer(event.position);
}

void Slider::OnPointerDrag(const PointerEventData& event) {
    if (interactable && isPressed()) SetFromPointer(event.position);
}

void Slider::SetFromPointer(glm::vec2 position) {
    const UiSystem* ui = engine().system<UiSystem>();
    if (!ui) return;
    const Rect track = ui->RectOf(engine(), gameObject());
    if (track.size().x <= 0) return;
    // On a range of 0 to 10, a pointer a quarter along gives 2.5; one dragged past an end gives
    // that end's value.
    const float t = std::clamp((position.x - track.min.x) / track.size().x, 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::ShowValue() {
    const float t = normalizedValue();
    if (Image* image = fill.Get()) image->fillAmount = t;
    if (UiRect* r = knob.Get()) {
        const float width = r->offsetMax.x - r->offsetMin.x;
        r->anchorMin.x = r->anchorMax.x = t;
        r->offsetMin.x = -width * 0.5f;
        r->offsetMax.x = width * 0.5f;
    }
}

}  // namespace engine::ui
