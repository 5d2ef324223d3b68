#pragma once
// KeyboardShortcuts: the HUD's buttons on desktop keys. Each key clicks its button, so a key does
// exactly what a tap does:
//   Esc    pause, or resume while the pause panel is up (not while a level-end dialog is shown);
//          the gamepad's Start does the same, and its B resumes
//   C      switch camera        R   reset the car      (both only while playing, not paused)
//   Enter  NEXT, once the level-complete dialog shows its buttons
//   M      music on/off
//   Q / E  one gear toward reverse / toward drive (R, N, D), where the level's gear is manual;
//          the gamepad's left and right shoulder buttons do the same. So the gear changes without
//          the on-screen gear control, which the player's setting may keep hidden.
// Letters go by the label on the player's layout (M is wherever the layout prints M), while the
// driving keys, which belong to the virtual input package, go by place. A button left empty
// ignores its key.
// While a modal layer is open (a popup) every key belongs to it, and none of these act.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/input/gamepad.h"
#include "engine/input/key.h"
#include "engine/ui/button.h"

namespace engine::input {
class InputState;
}

namespace game {

class GearSelector;

class KeyboardShortcuts : public engine::Component {
  public:
    using KeyQuery = std::function<bool(engine::input::Key)>;

    // Reads `input`'s key presses by label; with nullptr (tests) it asks `pressedThisFrame`
    // instead.
    explicit KeyboardShortcuts(const engine::input::InputState* input = nullptr) : input_(input) {}
    KeyQuery pressedThisFrame;

    engine::Handle<engine::GameObject> pausePanel;
    engine::Handle<engine::ui::Button> pauseButton;
    engine::Handle<engine::ui::Button> resumeButton;
    engine::Handle<engine::ui::Button> cameraButton;
    engine::Handle<engine::ui::Button> resetButton;
    engine::Handle<engine::ui::Button> nextButton;
    engine::Handle<engine::ui::Button> musicButton;
    engine::Handle<GearSelector> gearSelector;
    // While one of these is shown, Esc, C and R do nothing (the level is over).
    std::vector<engine::Handle<engine::GameObject>> levelEndDialogs;

    void Update() override;

  private:
    bool Pressed(engine::input::Key key) const;
    bool PadPressed(engine::input::GamepadButton button) const;
    void ShiftGear(int step);
    bool LevelOver() const;
    static bool Shown(const engine::Handle<engine::GameObject>& object);
    static void Click(const engine::Handle<engine::ui::Button>& button);

    const engine::input::InputState* input_;
};

}  // namespace game
