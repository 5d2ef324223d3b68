/*
 * Plays clips through sources by keeping a list of voices on a clock of its own, with SDL_mixer
 * channels as an optional audible side. Play and PlayOneShot add a voice with a computed end time,
 * and Update advances the clock and ends voices that are due, so playback state is the same with
 * no device or no free channel. Clips come from PCM data at once, or from a recipe whose samples
 * the worker makes and Update collects. Clips and sources live in reusable slots checked by
 * generation, and a chunk's voices must end before the chunk is freed.
 */
#include "engine/audio/audio_system.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/audio/clip_worker.h"
#include "engine/audio/wav_file.h"
#include "engine/log/log.h"

namespace engine::audio {

// A dead slot stays in the list with its generation, so its next use gets a different id.
// device_bytes must outlive chunk, which points into it without owning it.
struct AudioSystem::ClipSlot {
    uint32_t generation = 0;
    bool alive = false;
    std::string name;
    double length_s = 0;
    std::vector<Uint8> device_bytes;  // the samples in the device's format; the chunk points here
    Mix_Chunk* chunk = nullptr;       // null without a device, and until a recipe's samples arrive
    bool awaitingSamples = false;     // a recipe's clip whose samples the worker still makes
    std::optional<ClipRecipe> unrequested;  // a WhenPrepared recipe nobody has asked for yet
};

struct AudioSystem::SourceSlot {
    uint32_t generation = 0;
    bool alive = false;
    SourceDef def;
};

// One playing sound. It exists until end_s whether or not it has a channel; main marks the
// source's own clip, as opposed to a one-shot.
struct AudioSystem::Voice {
    SourceId source;
    ClipId clip;
    double end_s = 0;  // on the audio clock; infinity for loops
    float gain = 1;    // one-shot scale
    int channel = -1;  // mixer channel; -1 when silent or out of channels
    bool main = false;
};

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

// MIX_MAX_VOLUME is 128, so 0.5 gives 64.
int MixVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// NaN becomes silence, as std::clamp would pass it through.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// Index of a free slot (alive == false), growing the list when all are taken.
template <class T>
size_t FreeSlot(std::vector<T>& slots) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i].alive) return i;
    // Growing the list moves the slots, so pointers from an earlier Find do not survive this.
    slots.emplace_back();
    return slots.size() - 1;
}

// Skips 0 on wrap-around, because generation 0 is the null id: 4294967295 is followed by 1.
uint32_t NextGeneration(uint32_t g) { return g + 1 == 0 ? 1 : g + 1; }

// The samples converted to the device's format, or empty on failure.
std::vector<Uint8> ToDeviceFormat(const PcmData& pcm, const AudioFormat& format, const std::string& name) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(pcm.channels), pcm.sample_rate_hz,
                          format.sdl_format, Uint8(format.channels), format.frequency_hz) < 0) {
        log::Warn("audio", name + ": cannot convert to the device format (" + SDL_GetError() + ")");
        return {};
    }
    const size_t in_bytes = pcm.samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest intermediate size. Mono at
    // 22050 Hz turned into stereo at 44100 Hz, for example, grows about fourfold.
    std::vector<Uint8> bytes(in_bytes * size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(bytes.data(), pcm.samples.data(), in_bytes);
    size_t out_bytes = in_bytes;
    if (cvt.needed) {
        cvt.buf = bytes.data();
        cvt.len = int(in_bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            log::Warn("audio", name + ": cannot convert to the device format (" + SDL_GetError() + ")");
            return {};
        }
        out_bytes = size_t(cvt.len_cvt);
    }
    // Whole frames only: the mixer plays a trailing partial frame as a click.
    const size_t frame = size_t(SDL_AUDIO_BITSIZE(format.sdl_format) / 8) * size_t(format.channels);
    // With 16-bit stereo a frame is 4 bytes, so 1002 bytes are cut to 1000.
    bytes.resize(out_bytes / frame * frame);
    bytes.shrink_to_fit();
    return bytes;
}

}  // namespace

AudioSystem::AudioSystem(AudioSystemDef def)
    : device_(std::make_unique<AudioDevice>(def.device, def.open)),
      worker_(std::make_unique<ClipWorker>(PcmCache(def.soundCacheDir))) {
    // Voices() is 0 without a device, which leaves this list empty and makes TakeChannel return -1
    // every time.
    channel_busy_.assign(size_t(device_->Voices()), false);
    SetSettings(def.settings);
}

AudioSystem::~AudioSystem() {
    // The worker goes first, then the voices, whose channels must halt before the chunks they read
    // are freed. device_ is a member, so it is still open throughout this body.
    worker_.reset();
    while (!voices_.empty()) EndVoice(voices_.size() - 1);
    for (ClipSlot& c : clips_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
}

// ---- Clock

void AudioSystem::Update(double dt_s) {
    // Done before the pause check, so clips still become ready while paused.
    TakeFinishedClips();
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (paused_ || !(dt_s > 0)) return;
    now_s_ += dt_s;
    // Runs backwards because EndVoice erases the entry; loops end at infinity and are not reached
    // here.
    for (size_t i = voices_.size(); i-- > 0;)
        if (now_s_ >= voices_[i].end_s) EndVoice(i);
}

void AudioSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    // Recorded even without a device, since Update also stops the clock on it.
    paused_ = paused;
    if (!HasDevice()) return;
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

// ---- Clips

ClipId AudioSystem::CreateClip(const PcmData& pcm, std::string name) {
    // Mono or stereo with whole frames only; anything else gives the null id.
    if (pcm.empty() || (pcm.channels != 1 && pcm.channels != 2) || pcm.sample_rate_hz <= 0 ||
        pcm.samples.size() % size_t(pcm.channels) != 0) {
        return {};
    }
    if (name.empty()) name = "clip";
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;
    if (HasDevice()) {
        bytes = ToDeviceFormat(pcm, device_->Format(), name);
        if (bytes.empty()) return {};
        chunk = Mix_QuickLoad_RAW(bytes.data(), Uint32(bytes.size()));
        if (!chunk) {
            log::Warn("audio", name + ": mixer refused the clip (" + Mix_GetError() + ")");
            return {};
        }
    }
    // The slot is claimed after conversion and loading have succeeded, so a failed clip leaves the
    // list untouched.
    const size_t i = FreeSlot(clips_);
    ClipSlot& c = clips_[i];
    c.generation = NextGeneration(c.generation);
    c.alive = true;
    c.name = std::move(name);
    c.length_s = pcm.Length_s();
    c.device_bytes = std::move(bytes);  // the heap block moves with it, so the chunk stays valid
    c.chunk = chunk;
    return ClipId{uint32_t(i), c.generation};
}

// Gives a valid id with its length at once, before any samples exist. The clip can therefore be
// played and timed immediately, and FillClip adds the sound later.
ClipId AudioSystem::CreateClip(ClipRecipe recipe, ClipLoad load) {
    const size_t i = FreeSlot(clips_);
    ClipSlot& c = clips_[i];
    c.generation = NextGeneration(c.generation);
    c.alive = true;
    c.name = recipe.name.empty() ? "clip" : recipe.name;
    c.length_s = std::max(recipe.length_s, 0.0);
    const ClipId id{uint32_t(i), c.generation};
    if (!HasDevice()) return id;  // nobody would hear it: made never, timed all the same
    c.awaitingSamples = true;
    if (load == ClipLoad::Now) {
        worker_->Request(id, std::move(recipe));
    } else {
        // Held until PrepareClip. Playing the clip does not request it; the voice just runs
        // unheard.
        c.unrequested = std::move(recipe);
    }
    return id;
}

void AudioSystem::PrepareClip(ClipId id) {
    ClipSlot* c = Find(id);
    // The recipe is handed over once: repeated calls, and clips created with ClipLoad::Now, have
    // nothing left here.
    if (!c || !c->unrequested) return;
    worker_->Request(id, std::move(*c->unrequested));
    c->unrequested.reset();
}

bool AudioSystem::IsReady(ClipId id) const {
    const ClipSlot* c = Find(id);
    // Stays false without a device, as no chunk is then made.
    return c && c->chunk;
}

void AudioSystem::WaitForClips() {
    // Covers requested clips only; a recipe still held in its slot is not sent to the worker by
    // this wait.
    worker_->WaitUntilIdle();
    TakeFinishedClips();
}

void AudioSystem::TakeFinishedClips() {
    for (ClipWorker::Finished& done : worker_->TakeFinished()) {
        // A cache problem is only logged; the samples that came with it are still used.
        if (!done.problem.empty()) {
            log::Warn("audio",
                      "sound cache: " + done.problem + "; the clip is synthesised again next time");
        }
        FillClip(done.clip, std::move(done.pcm));
    }
}

// Samples from the worker for a clip that may have gone meanwhile. Loops already started on it
// are heard from now on; one-shots started on it stay silent (see the header).
void AudioSystem::FillClip(ClipId id, PcmData pcm) {
    ClipSlot* c = Find(id);
    // The id fails to match if the clip was destroyed, even when its slot now holds another one.
    if (!c || !c->awaitingSamples) return;
    c->awaitingSamples = false;
    if (pcm.empty() || (pcm.channels != 1 && pcm.channels != 2) || pcm.sample_rate_hz <= 0) {
        log::Warn("audio", c->name + ": its synthesis gave no samples; it stays silent");
        return;
    }
    std::vector<Uint8> bytes = ToDeviceFormat(pcm, device_->Format(), c->name);
    if (bytes.empty()) return;
    c->device_bytes = std::move(bytes);
    c->chunk = Mix_QuickLoad_RAW(c->device_bytes.data(), Uint32(c->device_bytes.size()));
    if (!c->chunk) {
        log::Warn("audio", c->name + ": mixer refused the clip (" + Mix_GetError() + ")");
        c->device_bytes = {};
        return;
    }
    // Non-looping main voices stay silent too, because their end time is already fixed: a 2 s clip
    // played at 10 s ends at 12 s, so samples arriving at 11 s would be cut off halfway.
    for (Voice& v : voices_)
        if (v.clip == id && v.main && v.end_s == kForever && v.channel < 0) StartChannel(v, *c);
}

ClipId AudioSystem::LoadClip(const std::filesystem::path& path) {
    return CreateClip(LoadWav(path), path.string());
}

void AudioSystem::DestroyClip(ClipId id) {
    ClipSlot* c = Find(id);
    if (!c) return;
    // Halts every channel reading this chunk before it is freed. Sources may keep the dead id;
    // Play then finds no clip and starts nothing.
    StopVoicesIf([id](const Voice& v) { return v.clip == id; });
    if (c->chunk) Mix_FreeChunk(c->chunk);
    c->chunk = nullptr;
    c->device_bytes = {};
    c->awaitingSamples = false;
    c->unrequested.reset();
    c->alive = false;
}

bool AudioSystem::IsValid(ClipId id) const { return Find(id) != nullptr; }

double AudioSystem::ClipLength_s(ClipId id) const {
    const ClipSlot* c = Find(id);
    return c ? c->length_s : 0.0;
}

const std::string& AudioSystem::ClipName(ClipId id) const {
    static const std::string kNone;
    const ClipSlot* c = Find(id);
    return c ? c->name : kNone;
}

// Null, stale and out-of-range ids all give nullptr, which is how the public methods turn them
// into no-ops or defaults. The const_cast lets const and non-const callers share one lookup.
AudioSystem::ClipSlot* AudioSystem::Find(ClipId id) const {
    if (!id || id.index >= clips_.size()) return nullptr;
    const ClipSlot& c = clips_[id.index];
    return (c.alive && c.generation == id.generation) ? const_cast<ClipSlot*>(&c) : nullptr;
}

// ---- Sources

SourceId AudioSystem::CreateSource(const SourceDef& def) {
    const size_t i = FreeSlot(sources_);
    SourceSlot& s = sources_[i];
    s.generation = NextGeneration(s.generation);
    s.alive = true;
    s.def = def;
    s.def.volume = Clamp01(def.volume);
    return SourceId{uint32_t(i), s.generation};
}

void AudioSystem::DestroySource(SourceId id) {
    SourceSlot* s = Find(id);
    if (!s) return;
    // Ends one-shots as well as the main voice, so no voice is left pointing at a dead source.
    Stop(id);
    s->alive = false;
}

bool AudioSystem::IsValid(SourceId id) const { return Find(id) != nullptr; }

AudioSystem::SourceSlot* AudioSystem::Find(SourceId id) const {
    if (!id || id.index >= sources_.size()) return nullptr;
    const SourceSlot& s = sources_[id.index];
    return (s.alive && s.generation == id.generation) ? const_cast<SourceSlot*>(&s) : nullptr;
}

void AudioSystem::SetClip(SourceId id, ClipId clip) {
    if (SourceSlot* s = Find(id)) s->def.clip = clip;
}

ClipId AudioSystem::Clip(SourceId id) const {
    const SourceSlot* s = Find(id);
    return s ? s->def.clip : ClipId{};
}

void AudioSystem::SetLoop(SourceId id, bool loop) {
    if (SourceSlot* s = Find(id)) s->def.loop = loop;
}

bool AudioSystem::Loop(SourceId id) const {
    const SourceSlot* s = Find(id);
    return s && s->def.loop;
}

void AudioSystem::SetVolume(SourceId id, float volume) {
    if (SourceSlot* s = Find(id)) {
        s->def.volume = Clamp01(volume);
        ApplyVolumes();
    }
}

float AudioSystem::Volume(SourceId id) const {
    const SourceSlot* s = Find(id);
    return s ? s->def.volume : 0.0f;
}

void AudioSystem::SetCategory(SourceId id, AudioCategory category) {
    if (SourceSlot* s = Find(id)) {
        s->def.category = category;
        ApplyVolumes();
    }
}

AudioCategory AudioSystem::Category(SourceId id) const {
    const SourceSlot* s = Find(id);
    return s ? s->def.category : AudioCategory::Effects;
}

// ---- Playing

void AudioSystem::Play(SourceId id) {
    const SourceSlot* s = Find(id);
    if (!s) return;
    // Restarts rather than layers: the old main voice ends even if the source's clip is gone,
    // while one-shots carry on.
    StopVoicesIf([id](const Voice& v) { return v.source == id && v.main; });
    if (Find(s->def.clip)) StartVoice(id, s->def.clip, true, 1.0f);
}

void AudioSystem::PlayOneShot(SourceId id, ClipId clip, float volume_scale) {
    if (Find(id) && Find(clip)) StartVoice(id, clip, false, Clamp01(volume_scale));
}

void AudioSystem::Stop(SourceId id) {
    StopVoicesIf([id](const Voice& v) { return v.source == id; });
}

bool AudioSystem::IsPlaying(SourceId id) const {
    if (!Find(id)) return false;
    // Asks the voice list, not the mixer, so an unheard or paused voice counts as playing.
    return std::any_of(voices_.begin(), voices_.end(),
                       [id](const Voice& v) { return v.source == id && v.main; });
}

int AudioSystem::OneShotsPlaying(SourceId id) const {
    if (!Find(id)) return 0;
    return int(std::count_if(voices_.begin(), voices_.end(),
                             [id](const Voice& v) { return v.source == id && !v.main; }));
}

int AudioSystem::VoicesPlaying() const { return int(voices_.size()); }

// Both ids must be valid, as the lookups are not checked here. Looping is fixed at this point, so
// a later SetLoop affects the next Play. A 1.5 s clip started at 3.0 s ends at 4.5 s.
void AudioSystem::StartVoice(SourceId source, ClipId clip_id, bool main, float gain) {
    const SourceSlot& s = *Find(source);
    const ClipSlot& c = *Find(clip_id);
    const bool loop = main && s.def.loop;
    Voice v{.source = source,
            .clip = clip_id,
            .end_s = loop ? kForever : now_s_ + c.length_s,
            .gain = gain,
            .channel = -1,
            .main = main};
    if (c.chunk) StartChannel(v, c);
    voices_.push_back(v);
}

// Puts the voice on a free mixer channel; it stays silent on the clock when none is free.
void AudioSystem::StartChannel(Voice& v, const ClipSlot& c) {
    v.channel = TakeChannel();
    if (v.channel < 0) return;
    // Set before playing, so the sound does not begin at the volume left by the channel's previous
    // voice.
    Mix_Volume(v.channel, MixVolume(VoiceVolume(v)));
    // A loop count of -1 repeats without end and 0 plays once. On failure the channel is given
    // back and the voice runs on silently.
    if (Mix_PlayChannel(v.channel, c.chunk, v.end_s == kForever ? -1 : 0) < 0) {
        channel_busy_[size_t(v.channel)] = false;
        v.channel = -1;
    } else if (paused_) {
        // Mix_Pause(-1) in SetPaused reached only channels active at that moment, so one started
        // during a pause is paused by itself.
        Mix_Pause(v.channel);
    }
}

void AudioSystem::EndVoice(size_t index) {
    // A copy, because the erase would invalidate a reference.
    const Voice v = voices_[index];
    voices_.erase(voices_.begin() + std::ptrdiff_t(index));
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        // Channels are released here by the clock, not when the mixer runs out of samples.
        channel_busy_[size_t(v.channel)] = false;
    }
}

template <class Pred>
void AudioSystem::StopVoicesIf(Pred pred) {
    for (size_t i = voices_.size(); i-- > 0;)
        if (pred(voices_[i])) EndVoice(i);
}

int AudioSystem::TakeChannel() {
    for (size_t i = 0; i < channel_busy_.size(); ++i) {
        if (!channel_busy_[i]) {
            channel_busy_[i] = true;
            return int(i);
        }
    }
    return -1;  // all busy: the sound runs on the clock unheard
}

// ---- Settings

float AudioSystem::VoiceVolume(const Voice& v) const {
    if (settings_.muted) return 0.0f;
    const SourceSlot* s = Find(v.source);
    if (!s) return 0.0f;
    // Source volume 0.5, category volume 0.8 and gain 0.5 give 0.2, which MixVolume turns into 26.
    return s->def.volume * settings_.VolumeOf(s->def.category) * v.gain;
}

void AudioSystem::ApplyVolumes() {
    // Voices without a channel must be skipped: to Mix_Volume, -1 means all channels.
    for (const Voice& v : voices_)
        if (v.channel >= 0) Mix_Volume(v.channel, MixVolume(VoiceVolume(v)));
}

void AudioSystem::SetSettings(const AudioSettings& settings) {
    settings_.music_volume = Clamp01(settings.music_volume);
    settings_.effects_volume = Clamp01(settings.effects_volume);
    settings_.muted = settings.muted;
    ApplyVolumes();
}

void AudioSystem::SetMusicVolume(float volume) {
    // Each single-value setter edits a copy and goes through SetSettings, which clamps it and
    // updates the playing channels.
    AudioSettings s = settings_;
    s.music_volume = volume;
    SetSettings(s);
}

void AudioSystem::SetEffectsVolume(float volume) {
    AudioSettings s = settings_;
    s.effects_volume = volume;
    SetSettings(s);
}

void AudioSystem::SetMuted(bool muted) {
    AudioSettings s = settings_;
    s.muted = muted;
    SetSettings(s);
}

}  // namespace engine::audio
