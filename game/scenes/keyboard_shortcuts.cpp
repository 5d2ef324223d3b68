#include "game/scenes/keyboard_shortcuts.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_system.h"

namespace game {

using engine::input::Key;

bool KeyboardShortcuts::Pressed(Key key) const {
    if (input_) return input_->KeyLabelPressed(key);
    return pressedThisFrame && pressedThisFrame(key);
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
    if (Pressed(Key::Escape)) {
        if (paused)
            Click(resumeButton);
        else if (playing)
            Click(pauseButton);
    }
    if (playing && Pressed(Key::C)) Click(cameraButton);
    if (playing && Pressed(Key::R)) Click(resetButton);
    if (Pressed(Key::Enter))
        if (engine::ui::Button* next = nextButton.Get();
            next && next->gameObject().activeInHierarchy())
            next->Click();
    if (Pressed(Key::M)) Click(musicButton);
}

}  // namespace game
