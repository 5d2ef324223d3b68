#pragma once
// Generated pictures for roads, painted bays and kerbs. Deterministic: the same arguments give the
// same bytes. Use power-of-two sizes so they tile and mipmap cleanly.

#include <cstdint>

#include "engine/render/image.h"

namespace engine::render {

// Squares of `cell_px` pixels alternating between two colours.
Image MakeChecker(int size_px, int cell_px, glm::u8vec4 a, glm::u8vec4 b);

// Grey asphalt grain: `base` colour with seeded speckles (`grain` 0..1 is their strength).
Image MakeAsphalt(int size_px, std::uint32_t seed, glm::u8vec4 base = {92, 94, 98, 255}, float grain = 0.35f);

// Road asphalt with wear: mottled tone at several scales, aggregate stones and pits and a few
// faint cracks. Tiles seamlessly; the same seed gives the same bytes.
Image MakeWornAsphalt(int size_px, std::uint32_t seed, glm::u8vec4 base = {84, 86, 90, 255});

// Poured concrete: a slab per tile with a darker joint along two edges, cloudy tone, fine grain and
// seeded stains. Tiles seamlessly.
Image MakeStainedConcrete(int size_px, std::uint32_t seed, glm::u8vec4 base = {178, 176, 170, 255});

// A garage deck: `slabs` x `slabs` poured slabs in one picture, each its own tone, sawn joints
// between them, a broad cloudy tone and stains running over the joints, a few lighter repair
// patches and dark oil drips where cars stand. Tiled over many metres, it shows no repeat at the
// scale of one slab. Tiles seamlessly.
Image MakeDeckConcrete(int size_px, int slabs, std::uint32_t seed, glm::u8vec4 base = {178, 176, 170, 255});

// Chain-link wire on clear: `diamonds` diamonds across and up the picture, the wire `wire` with
// a lighter edge where it catches the light. Drawn blended, a fence of it is seen through, and far
// off its mip levels thin it to a grey veil rather than a solid sheet. Tiles seamlessly.
Image MakeChainLink(int size_px, int diamonds, glm::u8vec4 wire);

// Diagonal bands `band_px` wide (kerbs, hazard rails); tiles seamlessly when size_px % (2 * band_px) == 0.
Image MakeStripes(int size_px, int band_px, glm::u8vec4 a, glm::u8vec4 b);

// White disc fading to transparent at the rim (glows, light pools, soft blobs).
Image MakeSoftDisc(int size_px);

// White ring (annulus) with soft edges on transparent; `thickness` is a fraction 0..1 of the radius.
Image MakeRing(int size_px, float thickness);

}  // namespace engine::render
