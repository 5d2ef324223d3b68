#include "game/scenes/hud_on_screen_controls.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"
#include "game/menus/settings/player_settings.h"
#include "packages/input/virtual_input_system.h"

namespace game {

using settings::OnScreenControlsMode;

void OnScreenControls::OnEnable() {
    if (auto* ui = engine().system<engine::ui::UiSystem>())
        listener_ = ui->AddPressListener([this] {
            if (!shown_ && Wanted()) Show(true);
        });
}

void OnScreenControls::OnDisable() {
    if (auto* ui = engine().system<engine::ui::UiSystem>(); ui && listener_)
        ui->RemovePressListener(listener_);
    listener_ = 0;
}

// The first look comes with the first frame, once the level controller has set the gear control.
void OnScreenControls::Update() {
    const bool wanted = Wanted();
    if (wanted != shown_) Show(wanted);
    // The controller may bring the gear control out after the rest went (at its level's start).
    if (!shown_ && gear && gear->activeSelf()) {
        gearWanted_ = true;
        gear->SetActive(false);
    }
}

bool OnScreenControls::Wanted() const {
    switch (settings::OnScreenControlsNow(engine())) {
        case OnScreenControlsMode::On:
            return true;
        case OnScreenControlsMode::Off:
            return false;
        case OnScreenControlsMode::Automatic:
            break;
    }
    const auto* ui = engine().system<engine::ui::UiSystem>();
    return ui && ui->pointerPresses() > 0;
}

void OnScreenControls::Show(bool show) {
    shown_ = show;
    for (const auto& control : controls)
        if (control) control->SetActive(show);
    if (gear) {
        if (!show) {
            gearWanted_ = gear->activeSelf();
            gear->SetActive(false);
        } else if (gearWanted_) {
            gear->SetActive(true);
            gearWanted_ = false;
        }
    }
    // The touch steering takes its axis away as it goes: the keyboard and pad need one to drive.
    if (!show) pkg::input::Of(engine()).RegisterStandardControls();
}

}  // namespace game
