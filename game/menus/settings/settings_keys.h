#pragma once
// The player's settings: the preference keys they are stored under (all integers unless said).
// A change is applied at once and saved at once; a migration to a new version keeps them.

#include <string_view>
#include <vector>

namespace game::settings {

// 0: arrows and WASD (default), 1: arrows only, 2: WASD only. A gamepad always drives.
inline constexpr const char* kControlsSchemeKey = "ControlsScheme";
// 0: automatic, shown after the first touch (default), 1: always shown, 2: never shown.
inline constexpr const char* kOnScreenControlsKey = "OnScreenControls";
// How the on-screen controls steer: 0 the two arrows (default), 1 a steering wheel turned by
// dragging round it.
inline constexpr const char* kSteeringControlKey = "SteeringControl";
// The camera view a level starts in: 0 chase (default), 1 top-down, 2 bonnet, 3 the parking view
// (high over the rear). The in-level camera switch writes it too, so the next level starts in the
// view last chosen.
inline constexpr const char* kStartCameraKey = "StartCamera";
// 1: the gameplay music plays (default), 0: off; the pause panel's music button writes it too.
inline constexpr const char* kLevelMusicKey = "LevelMusic";
// 1: full screen, 0: windowed; absent: the command line decides (windowed by default).
inline constexpr const char* kFullScreenKey = "FullScreen";
// The volumes and mute are the audio system's own keys (engine/audio/audio_preferences.h).

// Every key above and the audio keys, for the migration's list of keys to keep.
std::vector<std::string_view> SettingsKeys();

}  // namespace game::settings
