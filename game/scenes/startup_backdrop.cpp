/*
 * Paints the start-up picture pixel by pixel: a dusk sky with a low sun and a skyline above the
 * horizon, and a car park below it. MakeStartupBackdrop picks the layer for each pixel, and the
 * helpers work from coordinates and hashes alone, so the same width gives the same picture every
 * time.
 */
#include "game/scenes/startup_backdrop.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/noise_hash.h"

namespace game {
namespace {

using Colour = glm::vec3;  // 0..255 per channel

glm::u8vec4 Opaque(Colour c) {
    // Clamp before the casts: converting a float outside 0..255 to a byte is undefined.
    const Colour clamped = glm::clamp(c, Colour(0), Colour(255));
    return {static_cast<std::uint8_t>(clamped.r), static_cast<std::uint8_t>(clamped.g),
            static_cast<std::uint8_t>(clamped.b), 255};
}

// Night blue at the top through violet to a warm glow at the horizon (t = 0 top, 1 horizon).
Colour Sky(float t) {
    const Colour top{18, 24, 62}, middle{92, 58, 120}, horizon{250, 150, 80};
    // Both blends meet at `middle` when t = 0.6. At t = 0.8 the second is halfway, giving (171,
    // 104, 100).
    return t < 0.6f ? glm::mix(top, middle, t / 0.6f)
                    : glm::mix(middle, horizon, (t - 0.6f) / 0.4f);
}

// The skyline's height in rows above the horizon at column x: blocks of seeded widths and heights.
int SkylineHeight(int x, int width, int horizonRows) {
    // Columns of one block share a hash and so a height. At a width of 1024 a block is 25 columns
    // and, with 357 horizon rows, its height falls between 35 and 154. The minimum of 4 keeps the
    // division below valid for narrow pictures.
    const int block = std::max(4, width / 40);
    const std::uint32_t cell = static_cast<std::uint32_t>(x / block);
    const std::uint32_t h = engine::render::NoiseHash(cell * 2654435761u + 17u);
    return horizonRows / 10 + static_cast<int>(h % static_cast<std::uint32_t>(horizonRows / 3 + 1));
}

bool LitWindow(int x, int y, int width) {
    const int cell = std::max(2, width / 160);
    // Even cells are wall, which keeps windows apart in both directions; about one in five of the
    // remaining cells is lit.
    if ((x / cell) % 2 == 0 || (y / cell) % 2 == 0) return false;
    return engine::render::NoiseHash(
               static_cast<std::uint32_t>((x / cell) * 7919 + (y / cell) * 104729)) %
               5 ==
           0;
}

// Ground below the horizon: asphalt getting lighter towards the viewer, with bay lines that fan
// out from a vanishing point at the middle of the horizon.
Colour Ground(int x, int y, int width, int horizon, int height) {
    const float depth =
        static_cast<float>(y - horizon) / static_cast<float>(height - horizon);  // 0..1
    Colour asphalt = glm::mix(Colour{40, 40, 52}, Colour{78, 78, 86}, depth);
    const std::uint32_t grain =
        engine::render::NoiseHash(static_cast<std::uint32_t>(y * width + x));
    // Shifts all three channels together by -4 to 4, so the grain stays grey.
    asphalt += Colour(static_cast<float>(grain % 9) - 4.0f);
    const float vanishX = 0.5f * static_cast<float>(width);
    // Horizontal position on the ground plane, in bay widths, independent of depth.
    const float across = (static_cast<float>(x) - vanishX) / std::max(depth, 0.02f) /
                         (0.12f * static_cast<float>(width));
    const float nearest = std::round(across);
    // Dividing by depth cancels the perspective, so a bay line keeps its thickness down the
    // picture: about 4.3 pixels either side of its centre at a width of 1024.
    const float lineHalfWidth = 0.035f / std::max(depth, 0.15f);
    const bool bayLine =
        depth > 0.25f && std::fabs(across - nearest) < lineHalfWidth && std::fabs(nearest) <= 5;
    const bool stopLine = std::fabs(depth - 0.25f) < 0.012f && std::fabs(across) <= 5.0f;
    if (bayLine || stopLine) return glm::mix(asphalt, Colour{235, 235, 225}, 0.85f);
    return asphalt;
}

}  // namespace

engine::render::Image MakeStartupBackdrop(int width_px) {
    engine::render::Image image;
    // The minimum of 64 gives 36 rows with the horizon at row 22, so neither the sky's nor the
    // ground's division meets a zero.
    image.width = std::max(64, width_px);
    image.height = image.width * 9 / 16;
    image.rgba.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
    const int horizon = image.height * 62 / 100;
    const glm::vec2 sun{0.72f * static_cast<float>(image.width),
                        static_cast<float>(horizon) * 0.93f};
    const float sunRadius = static_cast<float>(image.height) * 0.09f;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Colour c;
            if (y < horizon) {
                c = Sky(static_cast<float>(y) / static_cast<float>(horizon));
                // Distance in sun radii: the disc lies within 1, and its halo fades from 0.35
                // strength there to nothing at 3. The skyline is painted afterwards, so buildings
                // hide the low sun.
                const float d = glm::length(glm::vec2(x, y) - sun) / sunRadius;
                if (d < 1.0f)
                    c = glm::mix(Colour{255, 230, 150}, Colour{255, 190, 110}, d);
                else if (d < 3.0f)
                    c = glm::mix(c, Colour{255, 200, 120}, 0.35f * (3.0f - d) / 2.0f);
                const int skyline = SkylineHeight(x, image.width, horizon);
                if (horizon - y < skyline)
                    c = LitWindow(x, y, image.width) ? Colour{255, 214, 120} : Colour{26, 22, 44};
            } else {
                c = Ground(x, y, image.width, horizon, image.height);
            }
            image.SetPixel(x, y, Opaque(c));
        }
    }
    return image;
}

}  // namespace game
