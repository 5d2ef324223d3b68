#pragma once
// Quality levels 0 (lightest) .. 3 (best) and the render settings each stands for.

#include <glm/vec2.hpp>

namespace engine::platform {

inline constexpr int kMinQuality = 0;
inline constexpr int kMaxQuality = 3;

struct QualityPreset {
    float render_scale = 1.0f;     // render resolution as a fraction of the window
    bool shadows = true;
    float effects_density = 1.0f;  // 0..1 share of particles and effects to spawn
    int msaa_samples = 0;
};

// Levels outside 0..3 are clamped.
QualityPreset QualityPresetFor(int level);

// The render resolution a preset gives for a window (at least 16 px each way, even sizes).
glm::ivec2 ScaledResolution(glm::ivec2 window_px, float render_scale);

}  // namespace engine::platform
