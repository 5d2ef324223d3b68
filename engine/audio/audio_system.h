#pragma once
// AudioSystem: owns the device, the clips and the sources (voices) that play them.
//
// Timing is driven by the caller: Update(dt_s) advances the audio clock, and a source "is
// playing" from Play() until its clip's length has passed on that clock (or until Stop, for
// loops). So the answer is the same with a real device, the dummy driver or no device at all,
// and tests step it like any other clock. With a device, sounds whose time is up are halted,
// keeping what is heard in step with what is reported.
//
// A clip made from a ClipRecipe exists at once with its length, and its samples follow from the
// worker thread (read from the sound cache, or synthesised and stored there); Update takes them
// in. Until then it plays silently on the clock: a loop asked for early (the music) is heard as
// soon as its samples arrive, a one-shot asked for early is skipped, since a chime heard late
// marks the wrong moment. Without a device nothing is synthesised; clips keep their lengths.
//
//     AudioSystem audio;                                   // silent if no device
//     ClipId chime = audio.CreateClip(synth::PointChime());
//     SourceId ui = audio.CreateSource({.clip = chime});
//     audio.Play(ui);
//     each frame: audio.Update(frame_dt_s);

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_ids.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/clip_recipe.h"
#include "engine/audio/pcm_data.h"

namespace engine::audio {

struct AudioSystemDef {
    AudioDeviceDef device;
    AudioOpener open = OpenSdlMixer;  // tests inject a failing opener for the silent path
    AudioSettings settings;
    // Where synthesised clips are kept between runs (pcm_cache.h); empty keeps none.
    std::filesystem::path soundCacheDir;
};

// When a recipe's samples are made: at once (on the worker), or once PrepareClip asks for them
// (a sound only some scenes need, such as thunder on a stormy level).
enum class ClipLoad { Now, WhenPrepared };

class ClipWorker;

struct SourceDef {
    ClipId clip;
    AudioCategory category = AudioCategory::Effects;
    float volume = 1.0f;  // 0..1, times the category volume
    bool loop = false;    // takes effect at the next Play()
};

class AudioSystem {
public:
    explicit AudioSystem(AudioSystemDef def = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // ---- Clock
    // Advances the audio clock (seconds, >= 0) and ends sounds whose clip has run out.
    void Update(double dt_s);
    double Time_s() const { return now_s_; }
    // While paused the clock stands still and the device is silent (app in background).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // ---- Device
    bool HasDevice() const { return device_->IsOpen(); }

    // ---- Clips
    // Null id for empty or malformed data (no sound is a valid outcome).
    ClipId CreateClip(const PcmData& pcm, std::string name = {});
    // A clip whose samples come from the worker (see the top of this file); never null.
    ClipId CreateClip(ClipRecipe recipe, ClipLoad load = ClipLoad::Now);
    // Asks for a WhenPrepared clip's samples; nothing for any other clip.
    void PrepareClip(ClipId clip);
    // True once the clip's samples are on the device (never without a device).
    bool IsReady(ClipId clip) const;
    // Blocks until the worker has finished every clip asked for, then takes them in (tests and
    // tools only: the frame never waits).
    void WaitForClips();
    // A WAV file as a clip; null id and one log line naming the file when it can't be read.
    ClipId LoadClip(const std::filesystem::path& path);
    // Stops whatever plays the clip; its id turns invalid.
    void DestroyClip(ClipId clip);
    bool IsValid(ClipId clip) const;
    double ClipLength_s(ClipId clip) const;  // 0 for an invalid id
    const std::string& ClipName(ClipId clip) const;

    // ---- Sources
    SourceId CreateSource(const SourceDef& def = {});
    void DestroySource(SourceId source);  // stops its sounds
    bool IsValid(SourceId source) const;

    void SetClip(SourceId source, ClipId clip);  // the next Play() uses it
    ClipId Clip(SourceId source) const;
    void SetLoop(SourceId source, bool loop);
    bool Loop(SourceId source) const;
    void SetVolume(SourceId source, float volume);  // 0..1, applies at once
    float Volume(SourceId source) const;
    void SetCategory(SourceId source, AudioCategory category);
    AudioCategory Category(SourceId source) const;

    // Starts the source's clip from the beginning, replacing its main sound.
    void Play(SourceId source);
    // Plays another clip over the source's main sound without touching it; volume_scale
    // multiplies the source volume. Ends on its own; Stop() ends it early.
    void PlayOneShot(SourceId source, ClipId clip, float volume_scale = 1.0f);
    // Ends the main sound and any one-shots of the source.
    void Stop(SourceId source);
    // True while the main sound plays (one-shots aside).
    bool IsPlaying(SourceId source) const;
    int OneShotsPlaying(SourceId source) const;
    // Every sound playing now, one-shots included (for the debug overlay).
    int VoicesPlaying() const;

    // ---- Settings (music, effects volume and mute)
    const AudioSettings& Settings() const { return settings_; }
    void SetSettings(const AudioSettings& settings);
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetMuted(bool muted);

private:
    struct ClipSlot;
    struct SourceSlot;
    struct Voice;

    ClipSlot* Find(ClipId id) const;
    SourceSlot* Find(SourceId id) const;
    void StartVoice(SourceId source, ClipId clip, bool main, float gain);
    void EndVoice(size_t index);
    template <class Pred>
    void StopVoicesIf(Pred pred);
    float VoiceVolume(const Voice& v) const;
    void ApplyVolumes();
    int TakeChannel();
    void TakeFinishedClips();
    void FillClip(ClipId id, PcmData pcm);
    void StartChannel(Voice& v, const ClipSlot& c);

    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<ClipWorker> worker_;  // reset first on destruction: stops a synthesis under way
    AudioSettings settings_;
    double now_s_ = 0;
    bool paused_ = false;
    std::vector<ClipSlot> clips_;
    std::vector<SourceSlot> sources_;
    std::vector<Voice> voices_;
    std::vector<bool> channel_busy_;  // mixer channels in use, one per device voice
};

}  // namespace engine::audio
