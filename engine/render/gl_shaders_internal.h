#pragma once
// GLSL bodies without a version line (see shader_source.h). Kept cheap: software GL at 1280x720 is
// fill-bound, so every fragment instruction counts.

namespace engine::render::shaders {

// Scene program variants by local light count; an item uses the smallest that fits its lights.
inline constexpr int kSceneLightVariants[] = {0, 2, 4, 8};
inline constexpr int kSceneVariantCount = 4;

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
