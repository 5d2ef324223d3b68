#pragma once
// Selectable: a widget the player can point at, focus and press: the base of Button, Toggle,
// Slider and ChoiceList. Keyboard and gamepad navigation (UiSystem) moves the focus among the
// visible, interactable selectables of the screen in front; Enter or the gamepad's A submits the
// focused one. A widget that uses a direction itself (a slider's left and right) says so from
// OnNavigate, and the focus stays.

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace engine::ui {

enum class NavDirection { Up, Down, Left, Right };

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    // False: pointers press it, but keyboard and gamepad navigation pass it by (a second piece of
    // something the player reaches once, such as the next line of a wrapped link).
    bool navigable = true;
    glm::vec4 pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 disabledTint{0.5f, 0.5f, 0.5f, 0.6f};
    glm::vec4 focusColor{1.0f, 0.85f, 0.3f, 1.0f};  // the ring drawn around the focused widget

    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressedBy_ != 0; }
    // The tint of the widget's own picture for its state (disabled, held, or plain white).
    glm::vec4 StateTint() const;

    // A release over the widget that took the press, or a submit: what the widget does.
    virtual void OnClick() {}
    // Enter or gamepad A while focused.
    virtual void OnSubmit() { OnClick(); }
    // A direction while focused; true when the widget used it, so the focus doesn't move.
    virtual bool OnNavigate(NavDirection) { return false; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDisable() override { pressedBy_ = 0; }

  private:
    int pressedBy_ = 0;  // pointer id + 1 while held
};

}  // namespace engine::ui
