#pragma once
// Generated pictures for outdoor surfaces: grass with patches, leaves and wooden boards.
// Deterministic (the same arguments give the same bytes) and seamless, so they tile; use
// power-of-two sizes.

#include <cstdint>

#include "engine/render/image.h"

namespace engine::render {

// Grass: `base` blade grain with broad patches toward `patch` (drier or lusher turf) and a few
// darker tufts. `patches` is how many patches cross the picture (2..16).
Image MakeGrassPatches(int size_px, std::uint32_t seed, glm::u8vec4 base, glm::u8vec4 patch,
                       int patches = 4);

// Clipped foliage: overlapping leaf specks between `dark` and `light`.
Image MakeLeaves(int size_px, std::uint32_t seed, glm::u8vec4 dark, glm::u8vec4 light);

// `boards` upright boards across the picture with dark gaps between them and a grain along them.
Image MakePlanks(int size_px, int boards, std::uint32_t seed, glm::u8vec4 wood);

}  // namespace engine::render
