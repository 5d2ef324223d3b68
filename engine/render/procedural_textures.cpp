/*
 * Builds road, concrete, fence and marker pictures one pixel at a time. The surface builders add
 * noise layers into a brightness factor near 1, then multiply the base colour by it; the fence,
 * disc and ring turn a distance into alpha instead. Octaves supplies tone at several scales, and
 * ToByte limits channels before they are stored. Later steps multiply what earlier ones produced,
 * so the order of stains, patches, joints and cracks shows in the result.
 */
#include "engine/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <vector>

#include "engine/render/value_noise.h"

namespace engine::render {
namespace {

// The clamp must come before the cast, because converting an out-of-range float to a byte is
// undefined. Fractions are cut off, so 63.75 becomes 63.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}

// Smooth noise summed over octaves from `period` lattice cells across the texture, each octave
// twice as fine and half as strong; about -0.5..0.5. Wraps at the texture's edges.
float Octaves(std::uint32_t seed, int x, int y, int size_px, int period, int octaves) {
    // Dividing by the summed weights keeps the range independent of the octave count: four octaves
    // weigh 0.5, 0.25, 0.125 and 0.0625, in total 0.9375. At least one octave is required, or this
    // divides zero by zero.
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o, period *= 2, weight *= 0.5f) {
        // The scale follows the doubled period, so x = size_px lands exactly on the period and
        // each octave still wraps. From period 4 at 256 pixels, the cells are 64, 32, 16 and 8
        // pixels.
        const float scale = static_cast<float>(period) / static_cast<float>(size_px);
        sum += (WrappedValueNoise(seed + static_cast<std::uint32_t>(o) * 101U,
                                  static_cast<float>(x) * scale, static_cast<float>(y) * scale,
                                  period) -
                0.5f) *
               weight;
        total += weight;
    }
    return sum / total;
}

// C++ % keeps the sign of its left side, hence the second step: with size 256, -3 stays -3,
// becomes 253 after the addition and remains 253.
int Wrap(int v, int size) {
    return ((v % size) + size) % size;
}

// Multiplies the pixel's colour by k (alpha kept).
void Shade(Image& image, int x, int y, float k) {
    // Works on the pixel as it is now, so repeated calls compound: 0.78 applied twice leaves about
    // 0.61 of the colour.
    const glm::u8vec4 c = image.Pixel(x, y);
    image.SetPixel(x, y, {ToByte(c.r * k), ToByte(c.g * k), ToByte(c.b * k), c.a});
}

// A crack: a wandering dark line of `steps` pixels from a seeded start, wrapping round the edges.
void DrawCrack(Image& image, std::uint32_t seed, int steps) {
    // The width serves for both axes, so the image must be square.
    const int size = image.width;
    float x = LatticeNoise01(seed, 1, 0) * static_cast<float>(size);
    float y = LatticeNoise01(seed, 2, 0) * static_cast<float>(size);
    float angle = LatticeNoise01(seed, 3, 0) * 6.2832f;
    for (int i = 0; i < steps; ++i) {
        // Each step turns by at most about 0.45 radians and moves one pixel, which gives a
        // wandering line without sharp corners. x and y may leave the picture; Wrap brings them
        // back when the pixel is shaded.
        angle += (LatticeNoise01(seed, 4, i) - 0.5f) * 0.9f;
        x += std::cos(angle);
        y += std::sin(angle);
        Shade(image, Wrap(static_cast<int>(x), size), Wrap(static_cast<int>(y), size), 0.78f);
        if (LatticeNoise01(seed, 5, i) > 0.6f)
            Shade(image, Wrap(static_cast<int>(x) + 1, size), Wrap(static_cast<int>(y), size),
                  0.9f);
    }
}

}  // namespace

Image MakeChecker(int size_px, int cell_px, glm::u8vec4 a, glm::u8vec4 b) {
    Image image = SolidImage(size_px, size_px, a);
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            // An odd sum of cell column and row picks b. With 32-pixel cells, (40, 10) gives 1 + 0
            // and takes b, while (40, 40) gives 1 + 1 and stays a. cell_px must not be zero.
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
            const float patch = WrappedValueNoise(seed, static_cast<float>(x) * scale,
                                                  static_cast<float>(y) * scale, period);
            const float stone = LatticeNoise01(seed + 1U, x, y);
            // Wear shifts the tone by up to 0.07 either way, stones by half of grain. With grain
            // 0.35 and neutral wear, a stone of 0.99 reaches a factor of about 1.52 once the bonus
            // below is added.
            float shade = (patch - 0.5f) * 0.14f + (stone - 0.5f) * grain;
            if (stone > 0.985f) {
                shade += 0.35f;
            }
            const float k = 1.0f + shade;
            image.SetPixel(x, y,
                           {ToByte(base.r * k), ToByte(base.g * k), ToByte(base.b * k), base.a});
        }
    }
    return image;
}

Image MakeWornAsphalt(int size_px, std::uint32_t seed, glm::u8vec4 base) {
    Image image = SolidImage(size_px, size_px, base);
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            // Soft mottling at several scales (no feature the eye could count as it repeats), then
            // the aggregate: stones a shade lighter, pits a shade darker.
            const float mottle = Octaves(seed, x, y, size_px, 4, 4);
            const float stone = LatticeNoise01(seed + 1U, x, y);
            // With neutral mottling, a stone value of 0.98 ends near 1.32 and one of 0.01 near
            // 0.65, so the rare extremes stand out from the even grain.
            float k = 1.0f + mottle * 0.22f + (stone - 0.5f) * 0.2f;
            if (stone > 0.975f) k += 0.22f;
            if (stone < 0.02f) k -= 0.25f;
            image.SetPixel(x, y,
                           {ToByte(base.r * k), ToByte(base.g * k), ToByte(base.b * k), base.a});
        }
    }
    // Cracks come after the loop because they darken finished pixels; the loop would paint over
    // them. At 256 pixels each runs for 85 steps.
    for (std::uint32_t i = 0; i < 2; ++i) DrawCrack(image, seed * 31U + i, size_px / 3);
    return image;
}

Image MakeStainedConcrete(int size_px, std::uint32_t seed, glm::u8vec4 base) {
    Image image = SolidImage(size_px, size_px, base);
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            const float cloud = Octaves(seed, x, y, size_px, 3, 4);
            // Stains: where a coarse noise runs high, the surface darkens smoothly.
            const float stain =
                std::clamp((Octaves(seed + 50U, x, y, size_px, 2, 3) - 0.12f) * 4.0f, 0.0f, 1.0f);
            const float grain = LatticeNoise01(seed + 2U, x, y) - 0.5f;
            float k = 1.0f + cloud * 0.2f + grain * 0.1f - stain * 0.22f;
            // The joint between slabs, along the tile's left and top edges.
            if (x < 2 || y < 2) k *= 0.72f;
            image.SetPixel(x, y,
                           {ToByte(base.r * k), ToByte(base.g * k), ToByte(base.b * k), base.a});
        }
    }
    return image;
}

Image MakeDeckConcrete(int size_px, int slabs, std::uint32_t seed, glm::u8vec4 base) {
    Image image = SolidImage(size_px, size_px, base);
    const int n = std::max(slabs, 1);
    // 1024 pixels and 4 slabs give 256-pixel slabs. The lower limit keeps the divisions and
    // remainders by slab valid.
    const int slab = std::max(size_px / n, 4);
    // Repair patches: squarish, poured later, so lighter and smoother; a few per picture.
    struct Patch {
        int x, y, w, h;
        float tone;
    };
    std::vector<Patch> patches;
    for (int i = 0; i < n; ++i) {
        const auto u = static_cast<std::uint32_t>(i);
        // Patches start anywhere in the picture, not on the slab grid. For a 256-pixel slab,
        // widths run from 51 to about 136 pixels and heights from 42 to about 106.
        patches.push_back(
            {static_cast<int>(LatticeNoise01(seed + 70U, 0, i) * size_px),
             static_cast<int>(LatticeNoise01(seed + 71U, 0, i) * size_px),
             slab / 5 + static_cast<int>(LatticeNoise01(seed + 72U + u, 0, i) * slab / 3),
             slab / 6 + static_cast<int>(LatticeNoise01(seed + 73U + u, 0, i) * slab / 4),
             LatticeNoise01(seed + 74U, 0, i) < 0.6f ? 1.1f : 0.9f});
    }
    // Measuring the wrapped distance from the patch's corner carries it over the picture's edge:
    // with size 1024, a patch at x = 1000 and 60 wide covers x = 10, since Wrap(-990) is 34. Where
    // patches overlap, the first in the list wins.
    const auto inPatch = [&](int x, int y) -> const Patch* {
        for (const Patch& p : patches)
            if (Wrap(x - p.x, size_px) < p.w && Wrap(y - p.y, size_px) < p.h) return &p;
        return nullptr;
    };
    for (int y = 0; y < size_px; ++y)
        for (int x = 0; x < size_px; ++x) {
            // Noise keyed by slab indices rather than pixels gives one tone, and one drip decision
            // and position, to the whole slab.
            const int sx = x / slab, sy = y / slab;
            const float tone = 0.93f + 0.12f * LatticeNoise01(seed + 60U, sx, sy);
            const float cloud = Octaves(seed, x, y, size_px, 2 * n, 4);
            const float stain =
                std::clamp((Octaves(seed + 50U, x, y, size_px, n, 3) - 0.1f) * 4.0f, 0.0f, 1.0f);
            const float grain = LatticeNoise01(seed + 2U, x, y) - 0.5f;
            float k = tone + cloud * 0.22f + grain * 0.08f - stain * 0.2f;
            // Pulls the factor 60% of the way to 1 before toning, which flattens stains and clouds
            // inside a patch: 0.8 becomes 0.92, then 1.012 at tone 1.1. Drips and joints follow,
            // so they still mark the patch.
            if (const Patch* p = inPatch(x, y)) k = (k * 0.4f + 0.6f) * p->tone + grain * 0.04f;
            // An oil drip in some slabs, where a parked car's engine sat: dark, soft-edged.
            const float dropX = (LatticeNoise01(seed + 80U, sx, sy) * 0.5f + 0.25f) * slab;
            const float dropY = (LatticeNoise01(seed + 81U, sx, sy) * 0.5f + 0.25f) * slab;
            if (LatticeNoise01(seed + 82U, sx, sy) < 0.3f) {
                const float dx = (static_cast<float>(x % slab) - dropX) / (slab * 0.09f);
                const float dy = (static_cast<float>(y % slab) - dropY) / (slab * 0.14f);
                // The noise makes the oval's outline ragged. The darkening fades out as d2 reaches
                // 1 (0.9 at d2 = 0.5), so no hard edge shows.
                const float d2 = dx * dx + dy * dy + Octaves(seed + 83U, x, y, size_px, 8 * n, 2);
                if (d2 < 1.0f) k *= 0.8f + 0.2f * d2;
            }
            // The sawn joint along each slab's low edges, with a lighter lip beside it.
            const int ax = x % slab, ay = y % slab;
            // The joint test comes first, so a corner pixel such as ax = 2, ay = 1 stays dark and
            // the lip doesn't cut across the joint.
            if (ax < 2 || ay < 2)
                k *= 0.7f;
            else if (ax == 2 || ay == 2)
                k *= 1.06f;
            image.SetPixel(x, y,
                           {ToByte(base.r * k), ToByte(base.g * k), ToByte(base.b * k), base.a});
        }
    return image;
}

Image MakeChainLink(int size_px, int diamonds, glm::u8vec4 wire) {
    // Clear pixels still carry the wire's colour, so filtering and mip levels don't blend a
    // foreign tint into its edges.
    Image image = SolidImage(size_px, size_px, {wire.r, wire.g, wire.b, 0});
    const float period = static_cast<float>(size_px) / static_cast<float>(std::max(diamonds, 1));
    const float width = std::max(period * 0.09f, 1.0f);  // the wire's half thickness, in pixels
    for (int y = 0; y < size_px; ++y)
        for (int x = 0; x < size_px; ++x) {
            // Two families of diagonal wires; their crossings make the diamonds.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // fmod keeps the sign of its first argument and px - py can be negative. Adding four
            // picture widths, a whole number of periods, makes it positive without moving the
            // wires.
            const float up = std::fmod(px + py, period),
                        down = std::fmod(px - py + size_px * 4.0f, period);
            const float near = std::min(std::min(up, period - up), std::min(down, period - down));
            if (near > width) continue;
            // Falls from 1 on the wire's centre line to 0 at its rim. Alpha is full from 0.5 up,
            // leaving the outer half as the soft edge; an edge of 0.25 gives alpha 127.
            const float edge = std::clamp(1.0f - near / width, 0.0f, 1.0f);
            const float shine = 0.8f + 0.35f * edge;
            image.SetPixel(x, y,
                           {ToByte(wire.r * shine), ToByte(wire.g * shine), ToByte(wire.b * shine),
                            ToByte(255.0f * std::min(1.0f, edge * 2.0f))});
        }
    return image;
}

Image MakeStripes(int size_px, int band_px, glm::u8vec4 a, glm::u8vec4 b) {
    Image image = SolidImage(size_px, size_px, a);
    for (int y = 0; y < size_px; ++y) {
        for (int x = 0; x < size_px; ++x) {
            // x + y is constant along a diagonal, so bands run diagonally and band_px is their
            // width along a row. With 16, (10, 10) gives 20 / 16 = 1 and takes b.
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
            // Adding half a pixel samples pixel centres, which keeps the disc symmetric. Distances
            // are in units of the radius, so the corners lie beyond 1 and clamp to clear.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float t = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Squaring makes the glow fall off faster near the centre: halfway out, alpha is 63
            // rather than 127.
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
            // Each edge ramps over one pixel, and their product is full only between them. At size
            // 64 and thickness 0.25 the ring spans radii 0.75 to 1, and half a pixel outside the
            // inner radius alpha is 127.
            const float outer_edge = std::clamp((1.0f - r) / pixel, 0.0f, 1.0f);
            const float inner_edge = std::clamp((r - inner) / pixel, 0.0f, 1.0f);
            image.SetPixel(x, y, {255, 255, 255, ToByte(outer_edge * inner_edge * 255.0f)});
        }
    }
    return image;
}

}  // namespace engine::render
