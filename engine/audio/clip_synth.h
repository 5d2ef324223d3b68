#pragma once
// The game's sounds, synthesised in code so the game needs no sound files.
// Every function is deterministic (the thunder from its seed); results are mono PcmData whose
// Length_s() is the clip's length. Loops (music, engine hum) join end to start without a click.

#include <cstdint>

#include "engine/audio/pcm_data.h"

namespace engine::audio::synth {

struct SynthDef {
    int sample_rate_hz = 44100;
};

// Rising major arpeggio into a held chord, 1.5 s.
PcmData LevelCompleteJingle(const SynthDef& def = {});
// Falling minor line ending in a sagging low note, 1.5 s.
PcmData LevelFailJingle(const SynthDef& def = {});
// Short bright two-note chime for passing a checkpoint, 0.25 s.
PcmData PointChime(const SynthDef& def = {});
// Calm four-chord pad with a soft arpeggio, a 12 s loop (played at a low music volume).
PcmData BackgroundMusic(const SynthDef& def = {});
// Crack then rolling low rumble from filtered noise, 3.5 s; each seed gives another thunder.
PcmData ThunderRumble(uint32_t seed, const SynthDef& def = {});
// Idling engine hum, a 1 s loop. base_hz (20..200) is rounded to whole hertz so the loop
// holds whole cycles.
PcmData EngineHum(float base_hz = 45.0f, const SynthDef& def = {});

}  // namespace engine::audio::synth
