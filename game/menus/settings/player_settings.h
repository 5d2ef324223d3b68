#pragma once
// The player's settings, each read from the preference store and changed through one call that
// applies it to what it governs at once and saves the store at once (a crash right after a change
// keeps it). The keys are in settings_keys.h; what reads each:
//   driving keys        the virtual input's axis bindings (SettingsSystem applies them at start)
//   on-screen controls  the gameplay HUD's steering pair, pedals, brake and gear (OnScreenControls)
//   steering control    which of the HUD's steering arrows and wheel shows (OnScreenControls)
//   start camera        the gameplay scenes' PlayerCamera, as each level is built
//   level music         the gameplay music source: off stays off from one level to the next
//   sound               the audio system's volumes and mute (engine/audio/audio_preferences.h)
//   full screen         the window (the device's window mode); SettingsSystem records F11 too

#include <optional>

#include "engine/audio/audio_settings.h"
#include "engine/prefs/prefs_store.h"
#include "packages/input/input_bindings.h"
#include "packages/vehicle/player_camera.h"

namespace engine {
class Engine;
}

namespace game::settings {

using pkg::input::DrivingKeys;
using pkg::vehicle::CameraView;

// When the HUD shows its touch controls for driving.
enum class OnScreenControlsMode { Automatic = 0, On = 1, Off = 2 };
// How the HUD's touch controls steer.
enum class SteeringControl { Arrows = 0, Wheel = 1 };

// Stored values out of range read as the defaults.
DrivingKeys StoredDrivingKeys(const engine::PrefsStore& prefs);
OnScreenControlsMode StoredOnScreenControls(const engine::PrefsStore& prefs);
SteeringControl StoredSteeringControl(const engine::PrefsStore& prefs);
CameraView StoredStartCamera(const engine::PrefsStore& prefs);
bool StoredLevelMusic(const engine::PrefsStore& prefs);
// Absent until the player chose (in the settings or with F11): the command line decides.
std::optional<bool> StoredFullScreen(const engine::PrefsStore& prefs);

void SetDrivingKeys(engine::Engine& engine, DrivingKeys keys);
void SetOnScreenControls(engine::Engine& engine, OnScreenControlsMode mode);
void SetSteeringControl(engine::Engine& engine, SteeringControl control);
void SetStartCamera(engine::Engine& engine, CameraView view);
// Also starts or stops the music of a gameplay scene that is loaded.
void SetLevelMusic(engine::Engine& engine, bool on);
// Through the audio system when there is one (a headless run has none: only the keys change).
void SetSound(engine::Engine& engine, const engine::audio::AudioSettings& sound);
engine::audio::AudioSettings StoredSound(const engine::PrefsStore& prefs);
void SetFullScreen(engine::Engine& engine, bool on);
// Only the key (the window already changed: F11).
void RecordFullScreen(engine::Engine& engine, bool on);

// What the HUD follows: the stored mode, unless this run was told otherwise (SettingsSystem).
OnScreenControlsMode OnScreenControlsNow(engine::Engine& engine);
// Touch controls out for the rest of this run, storing nothing (pilots, replays).
void ShowOnScreenControlsThisRun(engine::Engine& engine);

// Whether a run starts in full screen: an explicit --windowed or --fullscreen decides that run,
// else the stored choice, else a window.
bool FullScreenAtStart(const engine::PrefsStore& prefs, bool windowedFlag, bool fullScreenFlag);

// Puts the stored driving keys on the engine's virtual input.
void ApplyDrivingKeys(engine::Engine& engine);

}  // namespace game::settings
