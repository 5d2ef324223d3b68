#pragma once
// The game's sounds, synthesised in code so the game needs no sound files.
// Every function is deterministic (the thunder from its seed); results are mono PcmData whose
// Length_s() is the clip's length. Loops (music, engine hum) join end to start without a click.
//
// The tonal clips are data first: a Score of tones that Render turns into samples. A Score (and
// ThunderParams) has a Digest of everything its samples depend on, so a cache of rendered clips
// can tell when a stored one no longer matches (clip_recipe.h).

#include <array>
#include <cstdint>
#include <stop_token>
#include <vector>

#include "engine/audio/pcm_data.h"

namespace engine::audio::synth {

struct SynthDef {
    int sample_rate_hz = 44100;  // clamped to 8000..96000
};

// One note: a few harmonics under an attack / decay / release envelope.
struct Tone {
    double start_s = 0;
    double length_s = 0.5;
    double freq_hz = 440;
    double glide_to_hz = 0;  // 0: steady pitch; else a linear slide over the tone
    float amp = 0.5f;
    double attack_s = 0.005;
    double decay_tau_s = 0;  // 0: held; else exponential decay with this time constant
    double release_s = 0.05;
    std::array<float, 4> partials = {1, 0, 0, 0};  // harmonics 1..4
};

// Tones mixed into a clip of length_s, then scaled so the loudest sample sits at peak (0..1).
// A looping score wraps what rings past its end back to its start.
struct Score {
    double length_s = 1;
    bool loops = false;
    float peak = 0.8f;
    std::vector<Tone> tones;
};

// Rising major arpeggio into a held chord, 1.5 s.
Score LevelCompleteScore();
// Falling minor line ending in a sagging low note, 1.5 s.
Score LevelFailScore();
// Short bright two-note chime for passing a checkpoint, 0.25 s.
Score PointChimeScore();
// Dull thud of a knock on the bodywork: a low tone sagging in pitch under a short knock, 0.3 s.
Score BumpScore();
// Calm four-chord pad with a soft arpeggio, a 12 s loop (played at a low music volume).
Score BackgroundMusicScore();

// Empty data when `stop` is requested before it finishes (a worker shutting down).
PcmData Render(const Score& score, const SynthDef& def = {}, std::stop_token stop = {});

// Crack then rolling low rumble from filtered noise; each seed gives another thunder.
struct ThunderParams {
    uint32_t seed = 1;
    double length_s = 3.5;
    double rumble_cutoff_hz = 120;  // three one-pole stages
    double crack_cutoff_hz = 3000;
    double crack_tau_s = 0.08;
    float peak = 0.9f;
};
PcmData Render(const ThunderParams& thunder, const SynthDef& def = {}, std::stop_token stop = {});

// Digests of every input the rendered samples depend on, the renderer's own version included.
uint64_t Digest(const Score& score, const SynthDef& def = {});
uint64_t Digest(const ThunderParams& thunder, const SynthDef& def = {});
// The length Render will give, known without rendering (a whole number of samples).
double RenderedLength_s(double length_s, const SynthDef& def = {});

PcmData LevelCompleteJingle(const SynthDef& def = {});
PcmData LevelFailJingle(const SynthDef& def = {});
PcmData PointChime(const SynthDef& def = {});
PcmData BumpThud(const SynthDef& def = {});
PcmData BackgroundMusic(const SynthDef& def = {});
// 3.5 s.
PcmData ThunderRumble(uint32_t seed, const SynthDef& def = {});
// Idling engine hum, a 1 s loop. base_hz (20..200) is rounded to whole hertz so the loop
// holds whole cycles.
PcmData EngineHum(float base_hz = 45.0f, const SynthDef& def = {});

}  // namespace engine::audio::synth
