#pragma once
// Scene-side sound: AudioClip assets, the AudioSource component, and the AudioEngineSystem that owns
// the mixer and advances its clock once per frame in real time (sound keeps playing while the game
// is paused, as a jingle over a pause menu should). Without the system in the engine, sources stay
// silent and report nothing playing.

#include <memory>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/engine_system.h"

namespace engine::audio {

// A clip registered with the audio system; shared by every source that plays it.
struct AudioClip {
    ClipId id;
    std::string name;
    double length_s = 0;
};

class AudioEngineSystem : public EngineSystem {
public:
    explicit AudioEngineSystem(AudioSystemDef def = {}) : audio_(std::move(def)) {}
    AudioSystem& audio() { return audio_; }
    // Changes the sound settings and keeps them in the engine's preference store.
    void ChangeSettings(Engine& engine, const AudioSettings& settings);
    // Takes the settings the preference store holds (at start-up).
    void ApplyStoredSettings(Engine& engine);
    // Registers PCM data as a clip (empty data gives a clip that plays for 0 s).
    std::shared_ptr<AudioClip> MakeClip(const PcmData& pcm, std::string name);
    // A clip made on the audio worker; it has its length at once and its sound once made
    // (audio_system.h says what an early Play does).
    std::shared_ptr<AudioClip> MakeClip(ClipRecipe recipe, ClipLoad load = ClipLoad::Now);
    // Asks for the sound of a WhenPrepared clip (a scene about to need it).
    void PrepareClip(const std::shared_ptr<AudioClip>& clip);

    // The game falls silent, its sounds held where they were, while the application is in the
    // background or the scene is frozen under a full-screen overlay (an advert plays its own).
    void BeginFrame(Engine& engine) override;
    void AfterLateUpdate(Engine& engine) override;

private:
    AudioSystem audio_;
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;
    AudioCategory category = AudioCategory::Effects;

    void Play();
    void Stop();
    // True from Play() for the clip's length (for ever while looping), until Stop().
    bool isPlaying() const;
    // Plays `oneShot` over whatever this source plays, without stopping it.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    void Awake() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    SourceId EnsureSource();
    SourceId source_;
};

}  // namespace engine::audio
