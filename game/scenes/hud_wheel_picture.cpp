#include "game/scenes/hud_wheel_picture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/scene_renderer.h"

namespace game::hud {

namespace {

// Distances in shares of the picture's half side, from its centre.
constexpr float kRimOuter = 0.98f;
constexpr float kRimInner = 0.76f;
constexpr float kEdge = 0.035f;  // the light line along both edges of the rim
constexpr float kHub = 0.30f;
constexpr float kSpokeHalfWidth = 0.12f;
constexpr float kMarkHalfWidth = 0.07f;  // the top mark, across the rim

constexpr glm::vec4 kClear{0, 0, 0, 0};
constexpr glm::vec4 kRim{0.16f, 0.17f, 0.2f, 1};
constexpr glm::vec4 kRimEdge{0.82f, 0.84f, 0.88f, 1};
constexpr glm::vec4 kSpoke{0.36f, 0.39f, 0.45f, 1};
constexpr glm::vec4 kHubFace{0.34f, 0.37f, 0.43f, 1};
constexpr glm::vec4 kMark{0.96f, 0.6f, 0.1f, 1};

// The colour at `p` (x right, y down; the wheel straight up).
glm::vec4 WheelAt(glm::vec2 p) {
    const float r = glm::length(p);
    if (r > kRimOuter) return kClear;
    if (r >= kRimInner) {
        if (r > kRimOuter - kEdge || r < kRimInner + kEdge) return kRimEdge;
        if (p.y < 0 && std::abs(p.x) < kMarkHalfWidth) return kMark;
        // Grip ridges round the rim, lighter toward the top as if lit from above.
        const float light = 1.0f - 0.25f * (p.y / r);
        const float ridge =
            std::fmod(std::atan2(p.y, p.x) * 36.0f + 100.0f, 2.0f) < 1.0f ? 0.9f : 1.0f;
        return {glm::vec3(kRim) * light * ridge, 1};
    }
    if (r < kHub) {
        if (r > kHub - kEdge) return kRimEdge;
        return r < 0.09f ? kMark : kHubFace;
    }
    // Spokes to the left, the right and down.
    const bool across = std::abs(p.y) < kSpokeHalfWidth;
    const bool down = p.y > 0 && std::abs(p.x) < kSpokeHalfWidth * 0.85f;
    return across || down ? kSpoke : kClear;
}

}  // namespace

engine::render::Image MakeSteeringWheelPicture(int size_px) {
    engine::render::Image image = engine::render::SolidImage(size_px, size_px, {0, 0, 0, 0});
    // Four by four samples a pixel for smooth edges, averaged by their cover (no dark fringe).
    constexpr int kSamples = 4;
    const float half = static_cast<float>(size_px) * 0.5f;
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            glm::vec4 sum{0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const glm::vec2 at{
                        (static_cast<float>(x) + (sx + 0.5f) / kSamples - half) / half,
                        (static_cast<float>(y) + (sy + 0.5f) / kSamples - half) / half};
                    const glm::vec4 c = WheelAt(at);
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            }
            const float cover = sum.a / (kSamples * kSamples);
            const glm::vec3 colour = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0);
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(v * 255.0f)); };
            image.SetPixel(x, y, {byte(colour.r), byte(colour.g), byte(colour.b), byte(cover)});
        }
    }
    return image;
}

void RegisterSteeringWheelPicture(engine::Engine& engine) {
    auto* drawing = engine.system<engine::render::SceneRenderSystem>();
    if (!drawing || drawing->renderer().IsNull() || drawing->HasTexture(kSteeringWheelTexture))
        return;
    engine::render::TextureDef def;
    def.repeat = false;
    drawing->AddTexture(
        kSteeringWheelTexture,
        std::make_shared<const engine::render::Image>(MakeSteeringWheelPicture(256)), def);
}

}  // namespace game::hud
