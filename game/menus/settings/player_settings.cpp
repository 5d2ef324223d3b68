/*
 * Reads and changes the player's settings through the preference store. The Stored functions turn
 * raw values into typed ones, and the Set functions write and save a key, some of them also
 * applying the change to a running part such as the input, the music or the window. What a single
 * run overrides is kept in the SettingsSystem and never written to the store.
 */
#include "game/menus/settings/player_settings.h"

#include "engine/audio/audio_preferences.h"
#include "engine/audio/audio_source.h"
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "game/gameplay/sound_manager.h"
#include "game/menus/settings/settings_keys.h"
#include "game/menus/settings/settings_system.h"
#include "packages/input/virtual_input_system.h"

namespace game::settings {
namespace {

// The stored int when it is one of 0..count-1, else the default 0.
int StoredChoice(const engine::PrefsStore& prefs, const char* key, int count) {
    const int value = prefs.GetInt(key, 0);
    // The check matters because callers cast the result to an enum or use it as an array index.
    // With a count of 3, the values 0 to 2 pass, while -1 and 3 both give 0.
    return value >= 0 && value < count ? value : 0;
}

void Write(engine::Engine& engine, const char* key, int value) {
    engine.prefs().SetInt(key, value);
    engine.prefs().Save();
}

// The stored camera numbers: the three views a level can start in, then the parking view, which
// only the in-level camera switch reaches.
constexpr CameraView kCameraOfNumber[] = {CameraView::Chase, CameraView::TopDown,
                                          CameraView::Bonnet, CameraView::Parking};

}  // namespace

DrivingKeys StoredDrivingKeys(const engine::PrefsStore& prefs) {
    return static_cast<DrivingKeys>(StoredChoice(prefs, kControlsSchemeKey, 3));
}

OnScreenControlsMode StoredOnScreenControls(const engine::PrefsStore& prefs) {
    return static_cast<OnScreenControlsMode>(StoredChoice(prefs, kOnScreenControlsKey, 3));
}

SteeringControl StoredSteeringControl(const engine::PrefsStore& prefs) {
    return static_cast<SteeringControl>(StoredChoice(prefs, kSteeringControlKey, 2));
}

CameraView StoredStartCamera(const engine::PrefsStore& prefs) {
    // The count must match the table's length, as the checked number is used directly as its
    // index.
    return kCameraOfNumber[StoredChoice(prefs, kStartCameraKey, 4)];
}

bool StoredLevelMusic(const engine::PrefsStore& prefs) {
    // Music is on until the player turns it off: a missing key reads as 1.
    return prefs.GetInt(kLevelMusicKey, 1) != 0;
}

std::optional<bool> StoredFullScreen(const engine::PrefsStore& prefs) {
    // Tells "never chosen" apart from a stored 0, which the default of GetInt could not.
    if (!prefs.HasKey(kFullScreenKey)) return std::nullopt;
    return prefs.GetInt(kFullScreenKey, 0) != 0;
}

engine::audio::AudioSettings StoredSound(const engine::PrefsStore& prefs) {
    return engine::audio::LoadAudioSettings(prefs);
}

void SetDrivingKeys(engine::Engine& engine, DrivingKeys keys) {
    Write(engine, kControlsSchemeKey, static_cast<int>(keys));
    // Must follow the write, because ApplyDrivingKeys reads the keys back from the store.
    ApplyDrivingKeys(engine);
}

void SetOnScreenControls(engine::Engine& engine, OnScreenControlsMode mode) {
    Write(engine, kOnScreenControlsKey, static_cast<int>(mode));
}

void SetSteeringControl(engine::Engine& engine, SteeringControl control) {
    Write(engine, kSteeringControlKey, static_cast<int>(control));
}

void SetStartCamera(engine::Engine& engine, CameraView view) {
    // Searches the table backwards from view to number: Bonnet gives 2. A view that is not in the
    // table is stored as 0, the chase view.
    int number = 0;
    for (int i = 0; i < 4; ++i)
        if (kCameraOfNumber[i] == view) number = i;
    Write(engine, kStartCameraKey, number);
}

void SetLevelMusic(engine::Engine& engine, bool on) {
    Write(engine, kLevelMusicKey, on ? 1 : 0);
    SoundManager* sound = SoundManager::instance.Get();
    engine::audio::AudioSource* music = sound ? sound->GamePlayMusic.Get() : nullptr;
    // Called only when the source's state differs from the wanted one, so setting the same value
    // again leaves the music alone. Without a sound manager or a music source, the stored key is
    // the whole change.
    if (music && music->isPlaying() != on) sound->PlayStopGamePlayMusic();
}

void SetSound(engine::Engine& engine, const engine::audio::AudioSettings& sound) {
    if (auto* audio = engine.system<engine::audio::AudioEngineSystem>())
        audio->ChangeSettings(engine, sound);
    else
        engine::audio::StoreAudioSettings(engine.prefs(), sound);
    // Saves after either branch, with or without an audio system.
    engine.prefs().Save();
}

void SetFullScreen(engine::Engine& engine, bool on) {
    engine::DeviceOf(engine).SetWindowFullScreen(on);
    RecordFullScreen(engine, on);
}

void RecordFullScreen(engine::Engine& engine, bool on) {
    Write(engine, kFullScreenKey, on ? 1 : 0);
}

OnScreenControlsMode OnScreenControlsNow(engine::Engine& engine) {
    const auto* system = engine.system<SettingsSystem>();
    // This run's override wins over the stored mode, so a change made with SetOnScreenControls is
    // stored but not followed while an override is set.
    if (system && system->onScreenControlsThisRun) return *system->onScreenControlsThisRun;
    return StoredOnScreenControls(engine.prefs());
}

void ShowOnScreenControlsThisRun(engine::Engine& engine) {
    // Without a SettingsSystem there is nowhere to keep the override, and the call does nothing.
    if (auto* system = engine.system<SettingsSystem>())
        system->onScreenControlsThisRun = OnScreenControlsMode::On;
}

bool FullScreenAtStart(const engine::PrefsStore& prefs, bool windowedFlag, bool fullScreenFlag) {
    // Tested first, so it wins when both flags are given. With neither flag and no stored choice
    // the result is false, a window.
    if (windowedFlag) return false;
    if (fullScreenFlag) return true;
    return StoredFullScreen(prefs).value_or(false);
}

void ApplyDrivingKeys(engine::Engine& engine) {
    pkg::input::Of(engine).SetAxisBindings(
        pkg::input::DefaultAxisBindings(StoredDrivingKeys(engine.prefs())));
}

}  // namespace game::settings
