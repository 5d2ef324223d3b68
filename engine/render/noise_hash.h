#pragma once
// Small integer hash for visual noise (asphalt grain, falling particles): cheap, and the same on every
// platform, so procedural pictures and particles are reproducible.

#include <cstdint>

namespace engine::render {

inline std::uint32_t NoiseHash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace engine::render
