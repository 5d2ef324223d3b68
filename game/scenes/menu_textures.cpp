#include "game/scenes/menu_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace game::menu {
namespace {

using engine::render::Image;

glm::u8vec4 ToBytes(glm::vec3 rgb, float alpha = 1.0f) {
    const glm::vec3 c = glm::clamp(rgb, 0.0f, 1.0f) * 255.0f + 0.5f;
    return {static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b),
            static_cast<uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f)};
}

// 0 inside, 1 outside, a pixel-wide ramp at the edge: shapes without jagged rims.
float Edge(float distanceOutside_px) {
    return std::clamp(distanceOutside_px + 0.5f, 0.0f, 1.0f);
}

// A small deterministic generator for the skyline (the same picture on every run).
struct Lcg {
    uint32_t state;
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

}  // namespace

Image MakeBackdrop(int width_px, int height_px) {
    Image image = engine::render::SolidImage(width_px, height_px, {0, 0, 0, 255});
    const float w = static_cast<float>(width_px), h = static_cast<float>(height_px);
    const float horizon = 0.58f * h;
    const glm::vec3 zenith{0.09f, 0.10f, 0.28f}, sky{0.30f, 0.25f, 0.55f},
        glow{0.98f, 0.55f, 0.35f};
    const glm::vec3 asphaltNear{0.10f, 0.11f, 0.14f}, asphaltFar{0.22f, 0.20f, 0.30f};

    // Sky: deep blue overhead to a warm glow at the horizon.
    for (int y = 0; y < height_px; ++y) {
        const float t = std::min(1.0f, static_cast<float>(y) / horizon);
        const glm::vec3 c =
            t < 0.6f ? glm::mix(zenith, sky, t / 0.6f) : glm::mix(sky, glow, (t - 0.6f) / 0.4f);
        for (int x = 0; x < width_px; ++x) image.SetPixel(x, y, ToBytes(c));
    }
    // Skyline: buildings standing on the horizon, a few windows lit.
    Lcg random{20231u};
    for (float x = 0; x < w;) {
        const float bw = w * (0.03f + 0.05f * random.Next());
        const float bh = h * (0.06f + 0.2f * random.Next());
        const glm::vec3 tone =
            glm::mix(glm::vec3{0.10f, 0.09f, 0.20f}, glm::vec3{0.17f, 0.14f, 0.30f}, random.Next());
        for (int y = static_cast<int>(horizon - bh); y < static_cast<int>(horizon); ++y)
            for (int px = static_cast<int>(x); px < std::min(width_px, static_cast<int>(x + bw));
                 ++px) {
                const bool window =
                    (px - static_cast<int>(x)) % 6 >= 3 && y % 7 >= 4 && random.Next() < 0.12f;
                image.SetPixel(px, y, ToBytes(window ? glm::vec3{1.0f, 0.82f, 0.45f} : tone));
            }
        x += bw + w * 0.004f;
    }
    // The lot: asphalt in perspective with bay lines running to a vanishing point.
    const float vanishX = 0.5f * w, vanishY = horizon - 0.25f * h;
    for (int y = static_cast<int>(horizon); y < height_px; ++y) {
        const float depth = (static_cast<float>(y) - horizon) / (h - horizon);  // 0 far, 1 near
        const glm::vec3 ground = glm::mix(asphaltFar, asphaltNear, std::sqrt(depth));
        const float scale = (static_cast<float>(y) - vanishY);
        for (int x = 0; x < width_px; ++x) {
            // The ground's own coordinates: across in bay widths, along by rows.
            const float across = (static_cast<float>(x) - vanishX) / scale * 6.0f;
            const float lineWidth = 0.05f;
            const float fromLine = std::abs(across - std::round(across));
            const float line =
                1.0f - std::clamp((fromLine - lineWidth) * scale * 0.16f, 0.0f, 1.0f);
            const float kerb = std::abs(depth - 0.45f) < 0.012f ? 1.0f : 0.0f;
            const float paint =
                std::max(line * (depth > 0.45f ? 1.0f : 0.0f), kerb) * (0.25f + 0.6f * depth);
            // Warm light spilling from the horizon onto the far asphalt.
            const float spill = (1.0f - depth) * (1.0f - depth) * 0.5f;
            glm::vec3 c = glm::mix(ground, glow * 0.6f, spill * 0.35f);
            c = glm::mix(c, glm::vec3{0.95f, 0.93f, 0.85f}, paint);
            image.SetPixel(x, y, ToBytes(c));
        }
    }
    // A soft vignette keeps the eye on the middle, where the buttons are.
    for (int y = 0; y < height_px; ++y)
        for (int x = 0; x < width_px; ++x) {
            const float dx = (static_cast<float>(x) / w - 0.5f) * 1.6f,
                        dy = static_cast<float>(y) / h - 0.45f;
            const float dim = 1.0f - 0.45f * std::clamp(dx * dx + dy * dy, 0.0f, 1.0f);
            glm::u8vec4 p = image.Pixel(x, y);
            image.SetPixel(x, y, ToBytes(glm::vec3(p.r, p.g, p.b) / 255.0f * dim));
        }
    return image;
}

Image MakeCoin(int size_px) {
    Image image = engine::render::SolidImage(size_px, size_px, {0, 0, 0, 0});
    const float r = 0.5f * static_cast<float>(size_px) - 1.0f;
    const glm::vec3 face{1.0f, 0.80f, 0.22f}, rim{0.80f, 0.52f, 0.08f}, shine{1.0f, 0.95f, 0.70f};
    for (int y = 0; y < size_px; ++y)
        for (int x = 0; x < size_px; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - 0.5f * size_px;
            const float dy = static_cast<float>(y) + 0.5f - 0.5f * size_px;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float alpha = 1.0f - Edge(d - r);
            if (alpha <= 0) continue;
            glm::vec3 c = d > 0.82f * r ? rim : face;
            // An inner ring stamped in the face, and light from the top left.
            if (std::abs(d - 0.62f * r) < 0.06f * r) c = rim;
            c = glm::mix(c, shine, std::clamp(-(dx + dy) / (2.0f * r), 0.0f, 1.0f) * 0.45f);
            image.SetPixel(x, y, ToBytes(c, alpha));
        }
    return image;
}

Image MakePadlock(int size_px) {
    Image image = engine::render::SolidImage(size_px, size_px, {0, 0, 0, 0});
    const float s = static_cast<float>(size_px);
    const glm::vec3 body{0.98f, 0.78f, 0.25f}, shackle{0.85f, 0.87f, 0.92f},
        hole{0.25f, 0.16f, 0.05f};
    const float bodyTop = 0.45f * s, bodyBottom = 0.92f * s, bodyLeft = 0.16f * s,
                bodyRight = 0.84f * s;
    const float ringX = 0.5f * s, ringY = 0.42f * s, ringOuter = 0.27f * s, ringInner = 0.17f * s;
    for (int y = 0; y < size_px; ++y)
        for (int x = 0; x < size_px; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Body: a rounded box.
            const float corner = 0.08f * s;
            const float qx = std::max(std::abs(px - 0.5f * (bodyLeft + bodyRight)) -
                                          (0.5f * (bodyRight - bodyLeft) - corner),
                                      0.0f);
            const float qy = std::max(std::abs(py - 0.5f * (bodyTop + bodyBottom)) -
                                          (0.5f * (bodyBottom - bodyTop) - corner),
                                      0.0f);
            const float bodyAlpha = 1.0f - Edge(std::sqrt(qx * qx + qy * qy) - corner);
            // Shackle: the upper half of a ring, its legs running down into the body.
            const float dx = px - ringX, dy = std::min(py - ringY, 0.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            const float shackleAlpha = (1.0f - Edge(d - ringOuter)) * Edge(ringInner - d) *
                                       (py < bodyTop + 2 ? 1.0f : 0.0f);
            glm::vec3 c = shackle;
            float alpha = shackleAlpha;
            if (bodyAlpha > 0) {
                c = glm::mix(shackle, body, bodyAlpha);
                alpha = std::max(alpha, bodyAlpha);
                // The keyhole: a dot and a slot.
                const float kx = px - 0.5f * s, ky = py - 0.64f * s;
                if (kx * kx + ky * ky < 0.07f * s * 0.07f * s ||
                    (std::abs(kx) < 0.03f * s && ky > 0 && ky < 0.14f * s))
                    c = hole;
            }
            if (alpha > 0) image.SetPixel(x, y, ToBytes(c, alpha));
        }
    return image;
}

std::vector<NamedPicture> MenuPictures() {
    engine::render::TextureDef clamp;
    clamp.repeat = false;
    // Stretched over the window, never drawn smaller than half its size: no smaller levels.
    engine::render::TextureDef backdrop = clamp;
    backdrop.mipmaps = false;
    return {{kBackdropTexture, [] { return MakeBackdrop(640, 360); }, backdrop},
            {kCoinTexture, [] { return MakeCoin(64); }, clamp},
            {kLockTexture, [] { return MakePadlock(64); }, clamp}};
}

}  // namespace game::menu
