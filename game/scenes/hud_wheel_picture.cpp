#include "game/scenes/hud_wheel_picture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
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

glm::vec4 Premultiplied(glm::vec4 c) {
    return {glm::vec3(c) * c.a, c.a};
}

// The pixel whose top-left corner is `corner` (`step` wide): the mean of two by two samples where
// they agree (inside one part of the wheel), else of four by four (an edge), each weighted by its
// cover so edges get no dark fringe. Premultiplied.
glm::vec4 PixelAt(glm::vec2 corner, float step) {
    glm::vec4 coarse[4];
    bool agree = true;
    for (int i = 0; i < 4; ++i) {
        coarse[i] = WheelAt(corner + step * glm::vec2(0.25f + 0.5f * static_cast<float>(i % 2),
                                                      0.25f + 0.5f * static_cast<float>(i / 2)));
        agree = agree && coarse[i].a == coarse[0].a && glm::length(coarse[i] - coarse[0]) < 0.05f;
    }
    glm::vec4 sum{0};
    if (agree) {
        for (const glm::vec4& c : coarse) sum += Premultiplied(c);
        return sum / 4.0f;
    }
    constexpr int kFine = 4;
    for (int sy = 0; sy < kFine; ++sy)
        for (int sx = 0; sx < kFine; ++sx)
            sum +=
                Premultiplied(WheelAt(corner + step * (glm::vec2(sx, sy) + 0.5f) / float(kFine)));
    return sum / float(kFine * kFine);
}

}  // namespace

engine::render::Image MakeSteeringWheelPicture(int size_px) {
    engine::render::Image image = engine::render::SolidImage(size_px, size_px, {0, 0, 0, 0});
    const float half = static_cast<float>(size_px) * 0.5f;
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            const glm::vec2 corner = (glm::vec2(x, y) - half) / half;
            const glm::vec4 c = PixelAt(corner, 1.0f / half);
            const glm::vec3 colour = c.a > 0 ? glm::vec3(c) / c.a : glm::vec3(0);
            image.SetPixel(x, y, {byte(colour.r), byte(colour.g), byte(colour.b), byte(c.a)});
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
    // Made when first drawn: the wheel is one of the steering controls a player may choose.
    drawing->AddTexture(
        kSteeringWheelTexture,
        std::function<engine::render::Image()>([] { return MakeSteeringWheelPicture(256); }), def);
}

}  // namespace game::hud
