#pragma once
// GLSL bodies without a version line (see shader_source.h). Kept cheap: software GL at 1280x720 is
// fill-bound, so every fragment instruction counts.

#include "engine/render/lighting.h"

namespace engine::render::shaders {

// Scene program variants by local light count, one per count: each light slot costs every pixel
// of the item whether or not it lights it, so an item uses the variant of exactly its lights.
inline constexpr int kSceneLightVariants[] = {0, 1, 2, 3, 4, 5, 6};
inline constexpr int kSceneVariantCount = 7;
static_assert(kSceneLightVariants[kSceneVariantCount - 1] >= kMaxLightsPerItem);

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kShadowVertex;
extern const char* const kFlatFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::render::shaders
