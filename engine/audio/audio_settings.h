#pragma once
// The player's sound settings: three plain values, so the game keeps them in its preference
// store and hands them back with AudioSystem::SetSettings at start-up.

namespace engine::audio {

// Which volume slider a source follows.
enum class AudioCategory { Effects, Music };

struct AudioSettings {
    float music_volume = 1.0f;    // 0..1
    float effects_volume = 1.0f;  // 0..1
    bool muted = false;           // silences both without losing the slider positions

    bool operator==(const AudioSettings&) const = default;
    float VolumeOf(AudioCategory c) const {
        return c == AudioCategory::Music ? music_volume : effects_volume;
    }
};

}  // namespace engine::audio
