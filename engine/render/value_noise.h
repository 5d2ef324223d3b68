#pragma once
// Value noise for generated pictures and ground tints: one hashed value per lattice point, smoothly
// blended between them. Built on NoiseHash, so the same seed gives the same pattern everywhere.

#include <cmath>
#include <cstdint>
#include <glm/common.hpp>

#include "engine/render/noise_hash.h"

namespace engine::render {

// The lattice value at (x, y), 0..1.
inline float LatticeNoise01(std::uint32_t seed, int x, int y) {
    const std::uint32_t h = NoiseHash(seed ^ NoiseHash(static_cast<std::uint32_t>(x) * 73856093U ^
                                                       static_cast<std::uint32_t>(y) * 19349663U));
    return static_cast<float>(h & 0xffffU) / 65535.0f;
}

// Smooth noise 0..1 with features one lattice cell across, on a lattice of `period` cells that
// wraps, so a picture sampling one period tiles.
inline float WrappedValueNoise(std::uint32_t seed, float x, float y, int period) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto at = [&](int ix, int iy) {
        return LatticeNoise01(seed, ((ix % period) + period) % period,
                              ((iy % period) + period) % period);
    };
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), sx),
                    glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx), sy);
}

}  // namespace engine::render
