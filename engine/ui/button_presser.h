#pragma once
// Drives the UI from outside, for tests and reviewers: ButtonPresser clicks named buttons in turn,
// each as soon as it is visible and interactable, through the same input state the platform fills
// (a finger down at the button's centre one frame, up the next), so a press goes through hit
// testing, modal layers and the widgets exactly as a player's would. VisibleButtons lists what
// could be pressed now. "Buttons" here are whatever one tap works: buttons, toggles and choice
// lists (a tap steps a choice list to its next option).
//
// While the scene is frozen under a full-screen overlay the presser waits.
//
// Add the presser after the system that begins the input state's frame (it feeds the state in
// BeginFrame, after the frame's edges were cleared).

#include <string>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/ui/ui_rect.h"

namespace engine::input {
class InputState;
}

namespace engine::ui {

class Selectable;
class UiSystem;

struct VisibleButton {
    std::string name;  // the button object's name
    std::string path;  // names from the canvas root down, '/'-separated
    Rect rect;         // screen pixels
    glm::vec2 centre;  // the middle of its visible part: where a press lands
    bool interactable;
    Selectable* button;
};

// Buttons on screen now, in draw order: active, inside their clip, and not covered at their centre
// by something in front (a modal layer counts as covering everything under it).
std::vector<VisibleButton> VisibleButtons(Engine& engine, const UiSystem& ui);
// One line per button: "<path> x=<x> y=<y> w=<w> h=<h>[ disabled]", rectangle in whole pixels.
std::string FormatButtonList(const std::vector<VisibleButton>& buttons);

class ButtonPresser : public EngineSystem {
  public:
    // `pointerId` is a touch id no real finger is expected to use.
    ButtonPresser(UiSystem& ui, input::InputState& input, std::vector<std::string> names,
                  int pointerId = 31);

    void BeginFrame(Engine& engine) override;
    // Names pressed so far, and whether every one has been.
    size_t pressedCount() const { return next_; }
    bool done() const { return next_ >= names_.size() && !holding_; }

  private:
    UiSystem& ui_;
    input::InputState& input_;
    std::vector<std::string> names_;
    int pointerId_;
    size_t next_ = 0;
    bool holding_ = false;
    float x_ = 0, y_ = 0;
};

}  // namespace engine::ui
