/*
 * Moves values both ways between the panel's controls and the stored settings. Open fills the
 * controls through Refresh; after that a player's change reaches a handler, which reads the
 * control and passes the value to a setter. Refresh and the handlers share refreshing_, so that
 * filling the controls is not taken for a change by the player. An empty control handle is
 * skipped, so a panel may lack some of them.
 */
#include "game/menus/settings/settings_screen.h"

#include <cmath>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/link_opener.h"
#include "game/menus/settings/player_settings.h"

namespace game {

using namespace settings;

namespace {

// The position in this list is the choice's index in the start camera control, so it has to match
// the order of the choices shown there.
constexpr CameraView kCameraOrder[] = {CameraView::Chase, CameraView::TopDown, CameraView::Bonnet,
                                       CameraView::Parking};

int CameraIndex(CameraView view) {
    for (int i = 0; i < 4; ++i)
        if (kCameraOrder[i] == view) return i;
    // A view outside the list falls back to the first choice, chase.
    return 0;
}

// Rounds to the nearest whole percent: a share of 0.796 gives "80%", where a plain cast would give
// "79%".
std::string Percent(float share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

}  // namespace

void SettingsScreen::Open() {
    Refresh();
    gameObject().SetActive(true);
    // A player on keys or a pad lands on the first control; closed, the UI system gives the focus
    // back to what the screen below had.
    engine::ui::UiSystem* ui = engine().system<engine::ui::UiSystem>();
    if (!ui || !ui->focusVisible()) return;
    ui->SetFocus(engine(), firstSelected.Get());
}

void SettingsScreen::Close() {
    // The panel's own active flag is cleared too, so it is not still up when the settings are
    // opened again.
    if (termsPanel) termsPanel->SetActive(false);
    gameObject().SetActive(false);
}

bool SettingsScreen::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void SettingsScreen::Refresh() {
    const engine::PrefsStore& prefs = engine().prefs();
    // Stays set until the last control is filled. Without it, a handler run by the first slider
    // would store the other controls' old values before they are refreshed.
    refreshing_ = true;
    if (drivingKeys) drivingKeys->SetIndex(static_cast<int>(StoredDrivingKeys(prefs)));
    if (onScreenControls)
        onScreenControls->SetIndex(static_cast<int>(StoredOnScreenControls(prefs)));
    if (steeringControl) steeringControl->SetIndex(static_cast<int>(StoredSteeringControl(prefs)));
    if (startCamera) startCamera->SetIndex(CameraIndex(StoredStartCamera(prefs)));
    const engine::audio::AudioSettings sound = StoredSound(prefs);
    if (musicVolume) musicVolume->SetValue(sound.music_volume * 100);
    if (effectsVolume) effectsVolume->SetValue(sound.effects_volume * 100);
    if (mute) mute->SetIsOn(sound.muted);
    if (levelMusic) levelMusic->SetIsOn(StoredLevelMusic(prefs));
    // Taken from the window, not from the store, because the command line or F11 may have set a
    // mode that differs from the stored one.
    if (fullScreen) fullScreen->SetIsOn(engine::DeviceOf(engine()).windowFullScreen());
    ShowVolumes();
    refreshing_ = false;
}

void SettingsScreen::OnDrivingKeys() {
    if (!refreshing_ && drivingKeys)
        SetDrivingKeys(engine(), static_cast<DrivingKeys>(drivingKeys->index()));
}

void SettingsScreen::OnOnScreenControls() {
    if (!refreshing_ && onScreenControls)
        SetOnScreenControls(engine(), static_cast<OnScreenControlsMode>(onScreenControls->index()));
}

void SettingsScreen::OnSteeringControl() {
    if (!refreshing_ && steeringControl)
        SetSteeringControl(engine(), static_cast<SteeringControl>(steeringControl->index()));
}

void SettingsScreen::OnStartCamera() {
    // The index is a place in kCameraOrder, not the view's own value; the remainder keeps it
    // inside the four entries.
    if (!refreshing_ && startCamera)
        SetStartCamera(engine(), kCameraOrder[startCamera->index() % 4]);
}

void SettingsScreen::OnSound() {
    // Comes before the guard so that the percent texts follow the sliders even while Refresh is
    // setting them.
    ShowVolumes();
    if (refreshing_) return;
    // Starting from the stored values keeps the setting of any control the panel lacks. Sliders
    // run 0 to 100 and the store 0 to 1, so a slider at 80 is saved as 0.8.
    engine::audio::AudioSettings sound = StoredSound(engine().prefs());
    if (musicVolume) sound.music_volume = musicVolume->value() / 100;
    if (effectsVolume) sound.effects_volume = effectsVolume->value() / 100;
    if (mute) sound.muted = mute->isOn();
    SetSound(engine(), sound);
}

void SettingsScreen::OnLevelMusic() {
    if (!refreshing_ && levelMusic) SetLevelMusic(engine(), levelMusic->isOn());
}

void SettingsScreen::OnFullScreen() {
    if (!refreshing_ && fullScreen) settings::SetFullScreen(engine(), fullScreen->isOn());
}

void SettingsScreen::ShowTerms() {
    if (!termsPanel) return;
    termsPanel->SetActive(true);
    engine::ui::UiSystem* ui = engine().system<engine::ui::UiSystem>();
    // On keys or a pad the panel's first answer takes the focus; it comes back to TERMS when the
    // panel hides.
    auto* panel = termsPanel->GetComponent<engine::ui::Screen>();
    if (ui && ui->focusVisible() && panel) ui->SetFocus(engine(), panel->firstSelected.Get());
}

void SettingsScreen::OnAboutLink(const std::string& name) {
    if (name == "terms") ShowTerms();
}

void SettingsScreen::OpenPolicy() {
    OpenURL(engine(), policyURL);
}

void SettingsScreen::ShowVolumes() {
    if (musicVolume && musicVolumeText) musicVolumeText->text = Percent(musicVolume->value() / 100);
    if (effectsVolume && effectsVolumeText)
        effectsVolumeText->text = Percent(effectsVolume->value() / 100);
}

}  // namespace game
