/*
 * Reads keys and gamepad buttons on each update and turns a press into a click on the matching HUD
 * button or into a one-step gear change. Update gives way to an open modal layer first, then fixes
 * paused and playing before any click, so one press of Esc can't pause and resume in the same
 * update. Handles are resolved at each use, and an empty one makes its action do nothing.
 */
#include "game/scenes/keyboard_shortcuts.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_system.h"
#include "game/scenes/hud_gear_selector.h"
#include "packages/vehicle/vehicle_settings.h"

namespace game {

using engine::input::Key;

// The test query is asked only without an input state; if that is unset too, no key counts as
// pressed.
bool KeyboardShortcuts::Pressed(Key key) const {
    if (input_) return input_->KeyLabelPressed(key);
    return pressedThisFrame && pressedThisFrame(key);
}

bool KeyboardShortcuts::PadPressed(engine::input::GamepadButton button) const {
    if (!input_) return false;
    for (int pad = 0; pad < engine::input::kMaxGamepads; ++pad)
        if (input_->GamepadButtonPressed(pad, button)) return true;
    return false;
}

void KeyboardShortcuts::ShiftGear(int step) {
    GearSelector* selector = gearSelector.Get();
    if (!selector || pkg::vehicle::SettingsOf(engine()).automaticGear) return;
    using pkg::vehicle::Gear;
    // Steps move along this order: from Neutral (1), +1 gives Drive (2); from Drive, +1 clamps
    // back to 2, so Select isn't called.
    constexpr Gear kOrder[] = {Gear::Reverse, Gear::Neutral, Gear::Drive};
    int at = 0;
    for (int i = 0; i < 3; ++i)
        if (kOrder[i] == selector->selected()) at = i;
    const int next = std::clamp(at + step, 0, 2);
    if (next != at) selector->Select(kOrder[next]);
}

bool KeyboardShortcuts::Shown(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->activeInHierarchy();
}

void KeyboardShortcuts::Click(const engine::Handle<engine::ui::Button>& button) {
    if (engine::ui::Button* b = button.Get()) b->Click();
}

bool KeyboardShortcuts::LevelOver() const {
    return std::any_of(levelEndDialogs.begin(), levelEndDialogs.end(), Shown);
}

void KeyboardShortcuts::Update() {
    // An open popup holds the keyboard: its own keys (Esc, Enter) must not reach the HUD too.
    if (const auto* ui = engine().system<engine::ui::UiSystem>(); ui && ui->ModalOpen(engine()))
        return;
    const bool paused = Shown(pausePanel);
    const bool playing = !paused && !LevelOver();
    const bool back = Pressed(Key::Escape) || PadPressed(engine::input::GamepadButton::Start) ||
                      (paused && PadPressed(engine::input::GamepadButton::B));
    if (back) {
        if (paused)
            Click(resumeButton);
        else if (playing)
            Click(pauseButton);
    }
    if (playing && Pressed(Key::C)) Click(cameraButton);
    if (playing && Pressed(Key::R)) Click(resetButton);
    // Not tied to playing, as this button belongs to a finished level; being visible is the
    // condition instead, so Enter can't click it while hidden.
    if (Pressed(Key::Enter))
        if (engine::ui::Button* next = nextButton.Get();
            next && next->gameObject().activeInHierarchy())
            next->Click();
    if (Pressed(Key::M)) Click(musicButton);
    if (playing && (Pressed(Key::Q) || PadPressed(engine::input::GamepadButton::LeftShoulder)))
        ShiftGear(-1);
    if (playing && (Pressed(Key::E) || PadPressed(engine::input::GamepadButton::RightShoulder)))
        ShiftGear(1);
}

}  // namespace game
