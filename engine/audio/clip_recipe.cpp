/*
 * Pairs what can be known about a sound at once, its length and digest, with a callable that
 * renders it later; all three come from the same inputs, so they describe the same samples.
 */
#include "engine/audio/clip_recipe.h"

#include <utility>

namespace engine::audio {

ClipRecipe RecipeOf(std::string name, synth::Score score, synth::SynthDef def) {
    ClipRecipe r;
    r.name = std::move(name);
    r.length_s = synth::RenderedLength_s(score.length_s, def);
    r.digest = synth::Digest(score, def);
    // The score is moved into the callable, so its length and digest must be read before this
    // line.
    r.synthesize = [score = std::move(score), def](std::stop_token stop) {
        return synth::Render(score, def, std::move(stop));
    };
    return r;
}

ClipRecipe RecipeOf(std::string name, synth::ThunderParams thunder, synth::SynthDef def) {
    ClipRecipe r;
    r.name = std::move(name);
    r.length_s = synth::RenderedLength_s(thunder.length_s, def);
    r.digest = synth::Digest(thunder, def);
    r.synthesize = [thunder, def](std::stop_token stop) {
        return synth::Render(thunder, def, std::move(stop));
    };
    return r;
}

}  // namespace engine::audio
