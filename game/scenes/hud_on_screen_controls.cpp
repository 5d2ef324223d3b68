#include "game/scenes/hud_on_screen_controls.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"
#include "game/menus/settings/player_settings.h"
#include "packages/input/virtual_input_system.h"

namespace game {

using settings::OnScreenControlsMode;
using settings::SteeringControl;

void OnScreenControls::OnEnable() {
    if (auto* ui = engine().system<engine::ui::UiSystem>())
        listener_ = ui->AddPressListener([this] {
            if (!shown_ && Wanted()) Show(true, steering_);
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
    const SteeringControl steering = settings::StoredSteeringControl(engine().prefs());
    if (wanted != shown_ || steering != steering_) Show(wanted, steering);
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

void OnScreenControls::StartWith(SteeringControl steering) {
    steering_ = steering;
    for (const auto& arrow : arrows)
        if (arrow) arrow->SetActive(shown_ && steering == SteeringControl::Arrows);
    if (wheel) wheel->SetActive(shown_ && steering == SteeringControl::Wheel);
    if (onSteering) onSteering(steering);
}

void OnScreenControls::Show(bool show, SteeringControl steering) {
    shown_ = show;
    if (steering != steering_ && onSteering) onSteering(steering);
    steering_ = steering;
    for (const auto& control : controls)
        if (control) control->SetActive(show);
    // The one going first: the arrows take their axis away as they go, and the wheel puts one
    // back as it comes.
    const bool arrowsShown = show && steering == SteeringControl::Arrows;
    const bool wheelShown = show && steering == SteeringControl::Wheel;
    for (bool pass : {false, true}) {
        for (const auto& arrow : arrows)
            if (arrow && arrowsShown == pass) arrow->SetActive(arrowsShown);
        if (wheel && wheelShown == pass) wheel->SetActive(wheelShown);
    }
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
