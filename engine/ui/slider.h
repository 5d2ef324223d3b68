#pragma once
// Slider: a value in minValue..maxValue chosen along its width. Pressing or dragging sets the value
// under the pointer; left and right step it while it has the focus (the focus stays). Its fill
// image (horizontal fill) and knob (a child whose UiRect anchors it) show the value.

#include "engine/core/handle.h"
#include "engine/ui/call_list.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

class Slider : public Selectable {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float step = 0.1f;          // per left/right key; with wholeNumbers, at least 1
    bool wholeNumbers = false;  // values snap to integers
    Handle<Image> fill;         // fillAmount follows the value
    Handle<UiRect> knob;        // its anchor x follows the value
    CallList onValueChanged;    // after every change of value()

    float value() const { return value_; }
    // Clamps (and snaps) the value; the calls run only when it changes.
    void SetValue(float value);
    // 0..1 along the track.
    float normalizedValue() const;

    bool OnNavigate(NavDirection direction) override;
    void OnPointerDown(const PointerEventData& event) override;
    bool TakesDrag() const override { return true; }
    void OnPointerDrag(const PointerEventData& event) override;
    void Start() override { ShowValue(); }

  private:
    void SetFromPointer(glm::vec2 position);
    void ShowValue();
    float value_ = 0.0f;
};

}  // namespace engine::ui
