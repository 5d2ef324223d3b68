#pragma once
// The player's sound settings — music volume, effects volume, mute — kept in the preference store
// under keys of their own, so they survive restarts.

#include "engine/audio/audio_settings.h"
#include "engine/prefs/prefs_store.h"

namespace engine::audio {

inline constexpr const char* kMusicVolumeKey = "AudioMusicVolume";      // float 0..1, 1 when absent
inline constexpr const char* kEffectsVolumeKey = "AudioEffectsVolume";  // float 0..1, 1 when absent
inline constexpr const char* kMutedKey = "AudioMuted";                  // int 0/1, 0 when absent

// The stored settings; out-of-range values are brought back into 0..1.
AudioSettings LoadAudioSettings(const PrefsStore& prefs);
// Writes them (they reach storage with the store's next save).
void StoreAudioSettings(PrefsStore& prefs, const AudioSettings& settings);

}  // namespace engine::audio
