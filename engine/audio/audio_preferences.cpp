/*
 * Maps AudioSettings to and from three preference keys, passing both volumes through one range
 * check in each direction.
 */
#include "engine/audio/audio_preferences.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {
// std::clamp would let NaN through, so non-finite values become full volume first; 1.7 gives 1 and
// -0.2 gives 0.
float Volume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; }
}  // namespace

AudioSettings LoadAudioSettings(const PrefsStore& prefs) {
    AudioSettings s;
    s.music_volume = Volume(prefs.GetFloat(kMusicVolumeKey, 1.0f));
    s.effects_volume = Volume(prefs.GetFloat(kEffectsVolumeKey, 1.0f));
    s.muted = prefs.GetInt(kMutedKey, 0) != 0;
    return s;
}

void StoreAudioSettings(PrefsStore& prefs, const AudioSettings& s) {
    prefs.SetFloat(kMusicVolumeKey, Volume(s.music_volume));
    prefs.SetFloat(kEffectsVolumeKey, Volume(s.effects_volume));
    prefs.SetInt(kMutedKey, s.muted ? 1 : 0);
}

}  // namespace engine::audio
