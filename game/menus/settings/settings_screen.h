#pragma once
// SettingsScreen: the settings panel, a modal screen over whatever opened it (the main menu, the
// pause panel of a level). Each control shows the stored value when the panel opens and changes
// it through player_settings.h, which applies and saves it at once. Esc, the gamepad's B and the
// BACK button close it; the focus goes back to where it was.
//
// Privacy: TERMS shows the terms panel of the start-up scene's kind, whose Yes and No record the
// answer and hide it, and PRIVACY POLICY opens the policy document.

#include <string>

#include "engine/core/handle.h"
#include "engine/ui/choice_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/widgets.h"

namespace game {

class SettingsScreen : public engine::ui::Screen {
  public:
    engine::Handle<engine::ui::ChoiceList> drivingKeys;       // DrivingKeys, in its order
    engine::Handle<engine::ui::ChoiceList> onScreenControls;  // OnScreenControlsMode, in its order
    engine::Handle<engine::ui::ChoiceList> steeringControl;   // SteeringControl, in its order
    engine::Handle<engine::ui::ChoiceList> startCamera;       // chase, top-down, bonnet, parking
    engine::Handle<engine::ui::Slider> musicVolume;           // 0..100 %
    engine::Handle<engine::ui::Slider> effectsVolume;
    engine::Handle<engine::ui::Text> musicVolumeText;  // "80%"
    engine::Handle<engine::ui::Text> effectsVolumeText;
    engine::Handle<engine::ui::Toggle> levelMusic;
    engine::Handle<engine::ui::Toggle> mute;
    engine::Handle<engine::ui::Toggle> fullScreen;
    engine::Handle<engine::GameObject> termsPanel;  // shown over this one by ShowTerms
    std::string policyURL;

    // Shows the panel with the stored values.
    void Open();
    void Close();
    bool IsOpen() const;
    // The controls from the stored values (and the window's mode), without writing anything.
    void Refresh();

    // The controls' handlers.
    void OnDrivingKeys();
    void OnOnScreenControls();
    void OnSteeringControl();
    void OnStartCamera();
    void OnSound();
    void OnLevelMusic();
    void OnFullScreen();
    void ShowTerms();
    void OpenPolicy();
    // A link of the about text: "terms" shows the terms panel (the policy's link opens by itself).
    void OnAboutLink(const std::string& name);

  private:
    void ShowVolumes();

    bool refreshing_ = false;  // Refresh sets the controls: their handlers write nothing meanwhile
};

}  // namespace game
