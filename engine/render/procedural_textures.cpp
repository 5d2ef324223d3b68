#include "engine/render/procedural_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/render/noise_hash.h"

#include <glm/common.hpp>

namespace engine::render {
namespace {

std::uint32_t Hash(std::uint32_t x) { return NoiseHash(x); }

float Noise01(std::uint32_t seed, int x, int y) {
    const std::uint32_t h = Hash(seed ^ Hash(static_cast<std::uint32_t>(x) * 73856093U ^
                                             static_cast<std::uint32_t>(y) * 19349663U));
    return static_cast<float>(h & 0xffffU) / 65535.0f;
}

// Value noise on a wrapping lattice so the texture tiles.
float SmoothNoise(std::uint32_t seed, float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    auto at = [&](int ix, int iy) { return Noise01(seed, ((ix % period) + period) % period, ((iy % period) + period) % period); };
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(top, bottom, sy);
}

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

}  // namespace

Image MakeChecker(int size_px, int cell_px, glm::u8vec4 a, glm::u8vec4 b) {
    Image image = SolidImage(size_px, size_px, a);
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            if (((x / cell_px) + (y / cell_px)) % 2 == 1) {
                image.SetPixel(x, y, b);
            }
        }
    }
    return image;
}

Image MakeAsphalt(int size_px, std::uint32_t seed, glm::u8vec4 base, float grain) {
    Image image = SolidImage(size_px, size_px, base);
    const int period = 8;
    const float scale = static_cast<float>(period) / static_cast<float>(size_px);
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            // Broad patches of wear plus single-pixel stones.
            const float patch = SmoothNoise(seed, static_cast<float>(x) * scale, static_cast<float>(y) * scale, period);
            const float stone = Noise01(seed + 1U, x, y);
            float shade = (patch - 0.5f) * 0.14f + (stone - 0.5f) * grain;
            if (stone > 0.985f) {
                shade += 0.35f;
            }
            const float k = 1.0f + shade;
            image.SetPixel(x, y, {ToByte(base.r * k), ToByte(base.g * k), ToByte(base.b * k), base.a});
        }
    }
    return image;
}

Image MakeStripes(int size_px, int band_px, glm::u8vec4 a, glm::u8vec4 b) {
    Image image = SolidImage(size_px, size_px, a);
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            if (((x + y) / band_px) % 2 == 1) {
                image.SetPixel(x, y, b);
            }
        }
    }
    return image;
}

Image MakeSoftDisc(int size_px) {
    Image image = SolidImage(size_px, size_px, {255, 255, 255, 0});
    const float half = static_cast<float>(size_px) * 0.5f;
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            image.SetPixel(x, y, {255, 255, 255, ToByte(t * t * 255.0f)});
        }
    }
    return image;
}

Image MakeRing(int size_px, float thickness) {
    Image image = SolidImage(size_px, size_px, {255, 255, 255, 0});
    const float half = static_cast<float>(size_px) * 0.5f;
    const float inner = 1.0f - std::clamp(thickness, 0.01f, 1.0f);
    const float pixel = 1.0f / half;  // one pixel in radius units, the width of the soft edge
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float outer_edge = std::clamp((1.0f - r) / pixel, 0.0f, 1.0f);
            const float inner_edge = std::clamp((r - inner) / pixel, 0.0f, 1.0f);
            image.SetPixel(x, y, {255, 255, 255, ToByte(outer_edge * inner_edge * 255.0f)});
        }
    }
    return image;
}

}  // namespace engine::render
