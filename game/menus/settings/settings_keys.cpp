/*
 * Gathers the screen's own preference keys and the audio system's three into one list; a setting
 * whose key is missing here is not reported to the caller.
 */
#include "game/menus/settings/settings_keys.h"

#include "engine/audio/audio_preferences.h"

namespace game::settings {

std::vector<std::string_view> SettingsKeys() {
    return {kControlsSchemeKey,
            kOnScreenControlsKey,
            kSteeringControlKey,
            kStartCameraKey,
            kLevelMusicKey,
            kFullScreenKey,
            engine::audio::kMusicVolumeKey,
            engine::audio::kEffectsVolumeKey,
            engine::audio::kMutedKey};
}

}  // namespace game::settings
