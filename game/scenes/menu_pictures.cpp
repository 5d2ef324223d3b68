/*
 * Paints two pictures pixel by pixel from plain arithmetic. The background works in fractions of
 * the picture, with v growing downwards: MakeSkyline settles ridge and roof heights once per
 * column, GroundRowAt settles what one row of ground shares, and the pixel loop picks the foremost
 * layer at each point. The coin works in units of its radius instead. Colours stay unclamped
 * floats until Pack turns them into bytes.
 */
#include "game/scenes/menu_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace game {
namespace {

using Colour = glm::vec3;  // 0..1

constexpr float kPi = 3.14159265f;

// The edges may be given in falling order, which turns the ramp round: Smooth(0.0036, 0.0025, r2)
// is 0 from 0.0036 up and 1 from 0.0025 down. They must differ, because their difference is the
// divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A cheap, repeatable hash of an integer to 0..1.
float Hash(std::uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffffu) / static_cast<float>(0xffffff);
}

glm::u8vec4 Pack(Colour c, float alpha = 1.0f) {
    // The cast truncates, so the added half rounds to the nearest byte: 0.5 becomes 128 and 1.0
    // becomes 255.5, stored as 255. Clamping has to come first, since the sun's glow can push a
    // channel above 1.
    const Colour v = glm::clamp(c, Colour(0.0f), Colour(1.0f)) * 255.0f + 0.5f;
    return {static_cast<std::uint8_t>(v.r), static_cast<std::uint8_t>(v.g),
            static_cast<std::uint8_t>(v.b),
            static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f)};
}

// Heights (0..1 of the picture, from the top) of the far ridge, the near ridge and the town's
// roofs for each column.
struct Skyline {
    std::vector<float> farRidge, nearRidge, roofs;
    std::vector<bool> lit;  // a lit window band on the building of this column
};

Skyline MakeSkyline(int width, float horizon) {
    Skyline s;
    s.farRidge.resize(static_cast<size_t>(width));
    s.nearRidge.resize(s.farRidge.size());
    s.roofs.resize(s.farRidge.size());
    s.lit.resize(s.farRidge.size());
    const float w = static_cast<float>(width);
    int building = -1;
    float roof = horizon;
    float buildingEnd = 0.0f;
    for (int x = 0; x < width; ++x) {
        const float u = static_cast<float>(x) / w;
        s.farRidge[static_cast<size_t>(x)] =
            horizon - 0.11f - 0.05f * std::sin(u * 7.1f + 0.6f) - 0.03f * std::sin(u * 17.3f);
        // The two waves add up to at most 0.05, so this ridge stays between the horizon and 0.1
        // above it.
        s.nearRidge[static_cast<size_t>(x)] =
            horizon - 0.05f - 0.035f * std::sin(u * 4.3f + 2.0f) - 0.015f * std::sin(u * 23.0f);
        if (static_cast<float>(x) >= buildingEnd) {  // the next building of the town
            ++building;
            buildingEnd = static_cast<float>(x) + w * (0.018f + 0.03f * Hash(building * 3u + 1u));
            // Read at the building's first column, which keeps its roof flat. Up to 0.15 and from
            // 0.85 on it is 0, so the roof equals the horizon and leaves nothing to draw.
            const float inTown = Smooth(0.15f, 0.35f, u) * (1.0f - Smooth(0.6f, 0.85f, u));
            roof = horizon - inTown * (0.02f + 0.09f * Hash(building * 3u + 2u));
        }
        s.roofs[static_cast<size_t>(x)] = roof;
        s.lit[static_cast<size_t>(x)] = Hash(building * 7u + 5u) > 0.45f;
    }
    return s;
}

// The sky's colour down to the horizon, before the sun's glow.
Colour SkyGradient(float v, float horizon) {
    const float t = std::clamp(v / horizon, 0.0f, 1.0f);  // 0 top .. 1 horizon
    const Colour top{0.09f, 0.13f, 0.32f}, middle{0.42f, 0.33f, 0.58f}, low{0.98f, 0.62f, 0.4f};
    return t < 0.6f ? glm::mix(top, middle, t / 0.6f)
                    : glm::mix(middle, low, Smooth(0.0f, 1.0f, (t - 0.6f) / 0.4f));
}

Colour Sky(Colour gradient, glm::vec2 p, glm::vec2 sun, float aspect) {
    // Scaling x by the aspect measures both axes in picture heights, which keeps the sun round.
    // Its disc ends at a radius of 0.06, the root of 0.0036, or about 43 pixels at a height of
    // 720.
    const glm::vec2 d{(p.x - sun.x) * aspect, p.y - sun.y};
    const float r2 = glm::dot(d, d);
    Colour c = gradient + Colour(1.0f, 0.75f, 0.45f) * (0.35f / (1.0f + r2 * 90.0f));  // glow
    if (r2 < 0.0036f) c = glm::mix(c, Colour(1.0f, 0.93f, 0.75f), Smooth(0.0036f, 0.0025f, r2));
    return c;
}

// One row of the ground below the horizon: what is the same all along it.
struct GroundRow {
    float roadHalf_u = 0.0f;  // half the road's width, 0..1 of the picture's width
    float edgeSoft = 0.0f;    // lines blur with distance
    Colour verge, asphalt;
    bool dash = false;
    float shade = 1.0f;  // the foreground falls into shade
};

GroundRow GroundRowAt(float v, float horizon, float spread) {
    GroundRow row;
    const float below = v - horizon;  // > 0
    // below has to be positive here. The reciprocal climbs steeply near the horizon, which crowds
    // the furrows and dashes together there as distance would.
    const float depth = 1.0f / below;
    row.roadHalf_u = below * spread;
    row.edgeSoft = 0.02f + 0.002f * depth;
    row.verge =
        glm::mix(Colour(0.2f, 0.3f, 0.22f), Colour(0.12f, 0.2f, 0.13f), Smooth(0.0f, 0.4f, below));
    row.verge *= 0.92f + 0.08f * std::sin(depth * 3.0f);  // furrows
    row.asphalt = glm::mix(Colour(0.3f, 0.29f, 0.33f), Colour(0.16f, 0.16f, 0.19f),
                           Smooth(0.0f, 0.45f, below));
    // With below at 0.4, depth is 2.5 and the fraction of 2.25 is 0.25, a dash; at 0.36 the
    // fraction of 2.5 is 0.5, a gap.
    row.dash = std::fmod(depth * 0.9f, 1.0f) < 0.45f;
    row.shade = 1.0f - 0.25f * Smooth(0.1f, 0.5f, below);
    return row;
}

// The verges, the road to the vanishing point, its edge lines and the dashes down its middle.
Colour Ground(const GroundRow& row, float u) {
    // Dividing by this row's road width cancels the perspective, so the limits below are the same
    // on every row.
    const float half = std::fabs(u - 0.5f) / row.roadHalf_u;  // road half-widths from the middle
    const float soft = row.edgeSoft;
    if (half >= 1.0f + soft) return row.verge * row.shade;
    Colour c = glm::mix(row.verge, row.asphalt, Smooth(1.0f + soft, 1.0f - soft, half));
    // A rising ramp times a falling one leaves a line just inside the road's edge. Far off, soft
    // grows and the ramps overlap, so the line fades to a faint blur.
    const float edge = Smooth(0.97f - soft, 0.97f, half) * Smooth(1.0f, 1.0f - soft, half);
    c = glm::mix(c, Colour(0.92f, 0.9f, 0.85f), edge * 0.85f);
    if (row.dash && half < 0.035f + soft)
        c = glm::mix(c, Colour(1.0f, 0.82f, 0.3f), Smooth(0.035f + soft, 0.035f, half));
    return c * row.shade;
}

}  // namespace

engine::render::Image MakeMenuBackground(int width, int height) {
    engine::render::Image image;
    image.width = std::max(1, width);
    image.height = std::max(1, height);
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    const float aspect = static_cast<float>(image.width) / static_cast<float>(image.height);
    const float horizon = aspect >= 1.0f ? 0.6f : 0.52f;  // 0..1 from the top
    // Dividing by the aspect ties the road's width in pixels to the height on wide pictures: at
    // 16:9 spread is about 0.31 and the road covers about a quarter of the bottom row. The 0.9 of
    // a tall picture gives about 86%.
    const float spread = aspect >= 1.0f ? 0.55f / aspect : 0.9f;
    const glm::vec2 sun{0.68f, horizon - 0.14f};
    const Skyline skyline = MakeSkyline(image.width, horizon);
    const Colour farHills{0.36f, 0.3f, 0.5f}, nearHills{0.2f, 0.19f, 0.33f},
        town{0.12f, 0.11f, 0.2f}, window{1.0f, 0.8f, 0.45f};
    for (int y = 0; y < image.height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(image.height);
        const bool ground = v >= horizon;
        const GroundRow row = ground ? GroundRowAt(v, horizon, spread) : GroundRow{};
        const Colour gradient = SkyGradient(v, horizon);
        // Floors repeat every 1/90 of the height, 8 rows at 720, and windows fill the part from
        // 0.45 to 0.75 of each.
        const float floor = std::fmod((horizon - v) * 90.0f, 1.0f);
        const bool windowRow = floor > 0.45f && floor < 0.75f;
        for (int x = 0; x < image.width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(image.width);
            const size_t column = static_cast<size_t>(x);
            Colour c;
            // Layers are tried from front to back and the first match wins, so reordering the
            // tests would put hills over the town.
            if (ground) {
                c = Ground(row, u);
            } else if (v >= skyline.roofs[column] && skyline.roofs[column] < horizon) {
                const bool lit = skyline.lit[column] && windowRow && (x / 3) % 2 == 0;
                c = lit ? glm::mix(town, window, 0.8f) : town;
            } else if (v >= skyline.nearRidge[column]) {
                // The haze grows from nothing at the horizon to 25% at 0.1 above it, the highest
                // the near ridge can reach.
                c = glm::mix(nearHills, Colour(0.5f, 0.35f, 0.45f), 0.25f * (horizon - v) / 0.1f);
            } else if (v >= skyline.farRidge[column]) {
                c = glm::mix(farHills, Sky(gradient, {u, v}, sun, aspect), 0.35f);
            } else {
                c = Sky(gradient, {u, v}, sun, aspect);
            }
            // A soft vignette keeps the corners quiet behind the menu's panels.
            const glm::vec2 off{u - 0.5f, v - 0.5f};
            // Corners reach the full 35% darkening, the middle of each side about 20%.
            c *= 1.0f - 0.35f * Smooth(0.2f, 0.75f, glm::dot(off, off) * 2.0f);
            image.SetPixel(x, y, Pack(c));
        }
    }
    return image;
}

engine::render::Image MakeCoinPicture(int size) {
    engine::render::Image image;
    image.width = image.height = std::max(8, size);
    image.rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    const float half = static_cast<float>(image.width) * 0.5f;
    const float pixel = 1.0f / half;  // one pixel in units of the radius
    const Colour gold{1.0f, 0.78f, 0.2f}, deep{0.78f, 0.5f, 0.08f}, light{1.0f, 0.95f, 0.65f};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::vec2 p{(static_cast<float>(x) + 0.5f - half) / half,
                              (static_cast<float>(y) + 0.5f - half) / half};
            const float r = glm::length(p);
            const float alpha = Smooth(0.96f, 0.96f - 2.0f * pixel, r);
            // Lit from the top left: brighter there, deeper at the bottom right.
            const float light_amount = 0.5f - 0.35f * (p.x + p.y) * 0.7f;
            Colour c = glm::mix(deep, gold, std::clamp(light_amount + 0.3f, 0.0f, 1.0f));
            const float rim = Smooth(0.72f, 0.76f, r) * Smooth(0.9f, 0.86f, r);
            c = glm::mix(c, deep * 0.9f, rim * 0.8f);
            // A five-pointed star: its radius swings between inner and outer with the angle.
            const float angle = std::atan2(p.x, -p.y);
            // The angle runs clockwise from straight up. Adding a full turn keeps fmod off
            // negative angles, and the result goes from 0 to 1 across each fifth of the circle.
            const float sector =
                std::fmod(angle + 2.0f * kPi, 2.0f * kPi / 5.0f) / (2.0f * kPi / 5.0f);
            // At sector 0 the radius is 0.5, a tip, and at sector 0.5 it is 0.22, a notch, so one
            // tip points straight up.
            const float starR = glm::mix(0.5f, 0.22f, std::fabs(sector - 0.5f) * -2.0f + 1.0f);
            const float star = Smooth(starR + pixel, starR - pixel, r);
            c = glm::mix(c, light, star * 0.85f);
            c += Colour(0.25f) * Smooth(0.5f, 0.0f, glm::length(p - glm::vec2(-0.35f, -0.4f)));
            image.SetPixel(x, y, Pack(c, alpha));
        }
    return image;
}

}  // namespace game
