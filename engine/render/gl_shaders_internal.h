#pragma once
// GLSL bodies without a version line (see shader_source.h). Kept cheap: software GL at 1280x720 is
// fill-bound, so every fragment instruction counts.

#include <string>

#include "engine/render/lighting.h"

namespace engine::render::shaders {

// What a scene program is built for. Software GL runs both sides of a branch and every pass of a
// loop whatever a uniform says, so what an item doesn't use is compiled out, not switched off:
// each light slot, the spot cone test, fog and the emission map cost every pixel of the item.
struct SceneFeatures {
    int lights = 0;             // local light slots, 0..kMaxLightsPerItem
    bool spots = false;         // some of them are spot lights (every slot then runs the cone test)
    bool fog = false;
    bool emission_map = false;
    bool shadow = false;        // reads the sun's depth map (lit items while shadows are on)

    int Index() const { return (((lights * 2 + spots) * 2 + fog) * 2 + emission_map) * 2 + shadow; }
    std::string Defines() const;
};
inline constexpr int kSceneProgramCount = (kMaxLightsPerItem + 1) * 16;

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kShadowVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::render::shaders
