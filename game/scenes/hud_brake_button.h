#pragma once
// BrakeButton: an on-screen pedal holding the virtual button "Brake" down while a pointer presses
// it. The button is registered (matched with the keyboard and gamepad binding) when no control of
// that name exists yet, so the pedal works in scenes that set up no standard controls.

#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

class BrakeButton : public engine::Component, public engine::ui::PointerHandler {
public:
    std::string buttonName = "Brake";

    void OnEnable() override;
    // Lets go when the pedal is hidden mid-press: its release would never arrive.
    void OnDisable() override;
    void OnPointerDown(const engine::ui::PointerEventData& event) override;
    void OnPointerUp(const engine::ui::PointerEventData& event) override;

    bool held() const { return heldBy_ != 0; }

private:
    int heldBy_ = 0;  // pointer id + 1 while pressed
};

}  // namespace game
