#include "engine/platform/quality.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

QualityPreset QualityPresetFor(int level) {
    switch (std::clamp(level, kMinQuality, kMaxQuality)) {
        case 0: return {0.5f, false, 0.25f, 0};
        case 1: return {0.75f, true, 0.5f, 0};
        case 2: return {1.0f, true, 0.75f, 0};
        default: return {1.0f, true, 1.0f, 0};  // no multisampling: on software drawing it costs a full extra fill per sample
    }
}

glm::ivec2 ScaledResolution(glm::ivec2 window_px, float render_scale) {
    auto scale = [render_scale](int v) {
        const int scaled = static_cast<int>(std::lround(static_cast<float>(v) * render_scale / 2.0f)) * 2;
        return std::max(scaled, 16);
    };
    return {scale(window_px.x), scale(window_px.y)};
}

}  // namespace engine::platform
