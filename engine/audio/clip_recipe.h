#pragma once
// ClipRecipe: how to make a clip's samples, and what they are made from, without making them.
// The audio system reserves the clip at its known length at once and renders it on its worker
// (or reads it from the sound cache, keyed by the digest), so nothing waits for synthesis.

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

#include "engine/audio/clip_synth.h"
#include "engine/audio/pcm_data.h"

namespace engine::audio {

struct ClipRecipe {
    // Names the clip and its cache file: letters, digits, '_' and '-' only, unique per cache.
    std::string name;
    // The length `synthesize` gives, known beforehand so the clip's clock runs from the start.
    double length_s = 0;
    // Of every input the samples depend on: a stored clip with another digest is made afresh.
    uint64_t digest = 0;
    // Runs on the worker thread: must touch nothing shared. Empty data when stopped early.
    std::function<PcmData(std::stop_token)> synthesize;
};

ClipRecipe RecipeOf(std::string name, synth::Score score, synth::SynthDef def = {});
ClipRecipe RecipeOf(std::string name, synth::ThunderParams thunder, synth::SynthDef def = {});

}  // namespace engine::audio
