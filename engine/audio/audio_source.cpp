/*
 * Connects scene components to the audio system. AudioEngineSystem turns PCM data or recipes into
 * shared clips, carries settings between the mixer and the preference store, sets the pause state
 * as a frame begins and advances the clock after late update. An AudioSource creates its mixer
 * source when first played and copies its public fields into it at each play. It looks the system
 * up on each call, and without one its calls have no effect.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_preferences.h"
#include "engine/core/engine.h"

namespace engine::audio {

std::shared_ptr<AudioClip> AudioEngineSystem::MakeClip(const PcmData& pcm, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    // The name is copied here because it is moved into the clip below.
    clip->id = audio_.CreateClip(pcm, name);
    clip->length_s = pcm.Length_s();
    clip->name = std::move(name);
    return clip;
}

std::shared_ptr<AudioClip> AudioEngineSystem::MakeClip(ClipRecipe recipe, ClipLoad load) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = recipe.name;
    clip->length_s = recipe.length_s;
    clip->id = audio_.CreateClip(std::move(recipe), load);
    return clip;
}

void AudioEngineSystem::PrepareClip(const std::shared_ptr<AudioClip>& clip) {
    if (clip) audio_.PrepareClip(clip->id);
}

void AudioEngineSystem::ChangeSettings(Engine& engine, const AudioSettings& settings) {
    audio_.SetSettings(settings);
    // Stores what SetSettings kept rather than the argument, so a volume of 1.5 is written as 1.
    StoreAudioSettings(engine.prefs(), audio_.Settings());
}

void AudioEngineSystem::ApplyStoredSettings(Engine& engine) { audio_.SetSettings(LoadAudioSettings(engine.prefs())); }

void AudioEngineSystem::BeginFrame(Engine& engine) {
    audio_.SetPaused(engine.applicationPaused() || engine.sceneFrozen());
}

void AudioEngineSystem::AfterLateUpdate(Engine& engine) { audio_.Update(engine.time().unscaledDeltaTime()); }

AudioSystem* AudioSource::System() const {
    auto* sys = engine().system<AudioEngineSystem>();
    return sys ? &sys->audio() : nullptr;
}

SourceId AudioSource::EnsureSource() {
    AudioSystem* audio = System();
    if (!audio) return {};
    if (!audio->IsValid(source_)) source_ = audio->CreateSource({});
    // Field changes reach the system at the next Play or PlayOneShot. A new clip or loop flag
    // leaves running voices alone, while volume and category also change those already sounding.
    audio->SetClip(source_, clip ? clip->id : ClipId{});
    audio->SetLoop(source_, loop);
    audio->SetVolume(source_, volume);
    audio->SetCategory(source_, category);
    return source_;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    if (SourceId s = EnsureSource()) System()->Play(s);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = System(); audio && audio->IsValid(source_)) audio->Stop(source_);
}

bool AudioSource::isPlaying() const {
    AudioSystem* audio = System();
    return audio && audio->IsValid(source_) && audio->IsPlaying(source_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (SourceId s = EnsureSource()) System()->PlayOneShot(s, oneShot->id, volumeScale);
}

void AudioSource::OnDestroy() {
    if (AudioSystem* audio = System(); audio && audio->IsValid(source_)) audio->DestroySource(source_);
}

}  // namespace engine::audio
