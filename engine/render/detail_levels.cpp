/*
 * Measures how tall a mesh looks in the view and picks its detail level from that and the level
 * drawn last, which the caller has to remember.
 */
#include "engine/render/detail_levels.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine::render {

float ScreenHeightShare(const CameraView& view, float distance_m, float radius_m) {
    if (view.lens.orthographic) return radius_m / std::max(view.lens.orthographicSize, 1e-3f);
    const float half_height = std::tan(glm::radians(std::clamp(view.lens.fieldOfView_deg, 1.0f, 179.0f)) * 0.5f);
    return radius_m / (std::max(distance_m, radius_m) * half_height);
}

// With `below` {0.5, 0.2} and a margin of 0.25, level 0 yields under 0.5 and returns only above
// 0.625.
int PickDetailLevel(int current, float share, std::span<const float> below, float margin) {
    const int levels = static_cast<int>(below.size());
    int level = std::clamp(current, 0, levels);
    while (level < levels && share < below[static_cast<std::size_t>(level)]) ++level;
    while (level > 0 && share > below[static_cast<std::size_t>(level - 1)] * (1.0f + margin)) --level;
    return level;
}

}  // namespace engine::render
