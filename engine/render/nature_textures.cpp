/*
 * Paints outdoor surfaces pixel by pixel from seeded noise. Each builder starts from a solid
 * image, works out a blend of colours or a brightness for every pixel and writes the result
 * through OpaquePixel. Layers within a picture offset the seed by a small number, so the fine
 * grain doesn't simply repeat the broad shapes. Nothing is kept between calls.
 */
#include "engine/render/nature_textures.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/render/value_noise.h"

namespace engine::render {

Image MakeGrassPatches(int size_px, std::uint32_t seed, glm::u8vec4 base, glm::u8vec4 patch,
                       int patches) {
    Image image = SolidImage(size_px, size_px, base);
    // The count is limited here whatever the caller passes. At 256 pixels and 4 patches, a broad
    // noise cell is 64 pixels wide and a fine one 16.
    const int broad = std::clamp(patches, 2, 16);
    const float toBroad = static_cast<float>(broad) / static_cast<float>(size_px);
    const float toFine = static_cast<float>(broad * 4) / static_cast<float>(size_px);
    const glm::vec3 a(base), b(patch);
    for (int y = 0; y < size_px; ++y)
        for (int x = 0; x < size_px; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float shape =
                WrappedValueNoise(seed, fx * toBroad, fy * toBroad, broad) * 0.7f +
                WrappedValueNoise(seed + 1, fx * toFine, fy * toFine, broad * 4) * 0.3f;
            // A shape of 0.42 or less stays pure base and about 0.75 or more is pure patch; 0.6
            // gives a blend of 0.54.
            const float mixAmount = std::clamp((shape - 0.42f) * 3.0f, 0.0f, 1.0f);
            // Blades: a fine grain, stretched a little along y as mown grass lies.
            const float blade = LatticeNoise01(seed + 2, x, y / 2) * 0.22f - 0.11f;
            const bool tuft = LatticeNoise01(seed + 3, x / 3, y / 3) > 0.985f;
            const glm::vec3 colour =
                glm::mix(a, b, mixAmount) * (1.0f + blade) * (tuft ? 0.72f : 1.0f);
            image.SetPixel(x, y, OpaquePixel(colour));
        }
    return image;
}

Image MakeLeaves(int size_px, std::uint32_t seed, glm::u8vec4 dark, glm::u8vec4 light) {
    Image image = SolidImage(size_px, size_px, dark);
    const glm::vec3 lo(dark), hi(light);
    const int cell = 4;  // a leaf is about this many pixels
    const float toCells = 1.0f / static_cast<float>(cell);
    const int period = size_px / cell;
    for (int y = 0; y < size_px; ++y)
        for (int x = 0; x < size_px; ++x) {
            const float fx = static_cast<float>(x) * toCells, fy = static_cast<float>(y) * toCells;
            const float leaf = WrappedValueNoise(seed, fx, fy, period);
            // A clump cell spans eight leaf cells, or 32 pixels, so neighbouring leaves lighten or
            // darken together: with leaf at 0.5, a clump of 0.5 gives 0.4 below and a clump of 1.0
            // gives 0.7.
            const float clump =
                WrappedValueNoise(seed + 5, fx * 0.125f, fy * 0.125f, std::max(period / 8, 1));
            const float light01 =
                std::clamp(leaf * 1.4f - 0.3f + (clump - 0.5f) * 0.6f, 0.0f, 1.0f);
            // Deep gaps between leaves read as depth.
            const float gap = leaf < 0.22f ? 0.55f : 1.0f;
            image.SetPixel(x, y, OpaquePixel(glm::mix(lo, hi, light01) * gap));
        }
    return image;
}

Image MakePlanks(int size_px, int boards, std::uint32_t seed, glm::u8vec4 wood) {
    Image image = SolidImage(size_px, size_px, wood);
    // 256 pixels and 8 boards give boards 32 pixels wide. The inner max prevents a division by
    // zero and the outer one keeps room for a gap and some wood.
    const int width = std::max(size_px / std::max(boards, 1), 2);
    const glm::vec3 base(wood);
    for (int y = 0; y < size_px; ++y)
        for (int x = 0; x < size_px; ++x) {
            const int board = x / width;
            const int across = x % width;
            const float tone = 0.88f + 0.2f * LatticeNoise01(seed, board, 0);
            // Cells two pixels wide but an eighth of the picture tall stretch the noise into
            // streaks along the board.
            const float grain = WrappedValueNoise(
                seed + 1, static_cast<float>(x) * 0.5f,
                static_cast<float>(y) * 8.0f / static_cast<float>(size_px), size_px / 2);
            float shade = tone * (0.9f + 0.18f * grain);
            if (across == 0)
                shade *= 0.35f;  // the gap
            else if (across == 1 || across == width - 1)
                shade *= 0.8f;
            image.SetPixel(x, y, OpaquePixel(base * shade));
        }
    return image;
}

}  // namespace engine::render
