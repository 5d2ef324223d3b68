#include "engine/render/window_textures.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/render/value_noise.h"

namespace engine::render {
namespace {

// What covers a pane, picked per window.
enum class Cover { None, Blind, Curtain };

struct Pane {
    int lo_x, hi_x, lo_y, hi_y;  // the glass, in the cell's pixels
    int frame;
};

Pane PaneOf(int cell) {
    return {cell / 4, cell - cell / 4, cell / 4, cell - cell / 5, std::max(cell / 32, 1)};
}

Cover CoverOf(const WindowGridDef& def, int x, int y) {
    const float pick = LatticeNoise01(def.seed + 11, x, y);
    return pick < 0.18f ? Cover::Blind : pick < 0.3f ? Cover::Curtain : Cover::None;
}

// Share of the pane, from its top, a blind hides (0..1).
float BlindDrop(const WindowGridDef& def, int x, int y) {
    return 0.3f + 0.6f * LatticeNoise01(def.seed + 13, x, y);
}

// Paints each cell of the grid with `paint(cellX, cellY, px, py, inPane, onFrame)`.
template <typename Paint>
Image Grid(const WindowGridDef& def, glm::u8vec4 background, Paint&& paint) {
    const int cell = std::max(def.cell_px, 8), n = std::max(def.windows, 1);
    Image image = SolidImage(cell * n, cell * n, background);
    const Pane p = PaneOf(cell);
    for (int cy = 0; cy < n; ++cy)
        for (int cx = 0; cx < n; ++cx)
            for (int y = p.lo_y - p.frame; y < p.hi_y + p.frame; ++y)
                for (int x = p.lo_x - p.frame; x < p.hi_x + p.frame; ++x) {
                    const bool inPane = y >= p.lo_y && y < p.hi_y && x >= p.lo_x && x < p.hi_x;
                    // 0 at the pane's top, 1 at its bottom.
                    const float down = static_cast<float>(y - p.lo_y) /
                                       static_cast<float>(std::max(p.hi_y - p.lo_y, 1));
                    const float across = static_cast<float>(x - p.lo_x) /
                                         static_cast<float>(std::max(p.hi_x - p.lo_x, 1));
                    image.SetPixel(cx * cell + x, cy * cell + y,
                                   paint(cx, cy, inPane, std::clamp(down, 0.0f, 1.0f),
                                         std::clamp(across, 0.0f, 1.0f)));
                }
    return image;
}

}  // namespace

bool WindowLit(const WindowGridDef& def, int x, int y) {
    // Lit windows gather a little by floor, as whole flats are in or out.
    const float flat = LatticeNoise01(def.seed + 3, x / 2, y);
    const float own = LatticeNoise01(def.seed + 5, x, y);
    return flat * 0.5f + own * 0.5f < def.lit_share;
}

Image MakeWindowGrid(const WindowGridDef& def) {
    const glm::vec3 glass(def.glass), frame = glm::vec3(def.wall) * 1.2f;
    return Grid(def, def.wall, [&](int cx, int cy, bool inPane, float down, float across) {
        if (!inPane) return OpaquePixel(frame);
        const float tone = 0.85f + 0.3f * LatticeNoise01(def.seed + 7, cx, cy);
        const float sky = 1.3f - 0.35f * down;  // the pane catches the sky toward its top
        glm::vec3 colour = glass * tone * sky;
        switch (CoverOf(def, cx, cy)) {
            case Cover::Blind:
                if (down < BlindDrop(def, cx, cy))
                    colour =
                        glm::vec3(196, 190, 176) * (static_cast<int>(down * 24) % 2 ? 0.9f : 1.0f);
                break;
            case Cover::Curtain:
                if (across < 0.3f || across > 0.7f) colour = glm::vec3(150, 120, 104) * tone;
                break;
            case Cover::None:
                break;
        }
        return OpaquePixel(colour);
    });
}

Image MakeWindowGlow(const WindowGridDef& def) {
    return Grid(def, {0, 0, 0, 255}, [&](int cx, int cy, bool inPane, float down, float across) {
        if (!inPane || !WindowLit(def, cx, cy)) return OpaquePixel(glm::vec3(0.0f));
        const float pick = LatticeNoise01(def.seed + 9, cx, cy);
        // Mostly lamplight; now and then the cold light of a screen or a stairwell.
        const glm::vec3 warm(255, 196, 120), cool(176, 206, 255);
        const float strength = 0.55f + 0.45f * LatticeNoise01(def.seed + 15, cx, cy);
        glm::vec3 colour = (pick < 0.78f ? warm : cool) * strength;
        colour *= 0.8f + 0.2f * down;  // a room lit from a lamp low down, not the ceiling
        switch (CoverOf(def, cx, cy)) {
            case Cover::Blind:
                if (down < BlindDrop(def, cx, cy)) colour *= 0.35f;  // glowing through the slats
                break;
            case Cover::Curtain:
                if (across < 0.3f || across > 0.7f) colour *= 0.5f;
                break;
            case Cover::None:
                break;
        }
        return OpaquePixel(colour);
    });
}

Image MakeShopGlow(int width_px, int height_px, std::uint32_t seed) {
    const glm::vec3 light(255, 214, 150);
    Image image = SolidImage(width_px, height_px, OpaquePixel(light * 0.9f));
    constexpr int kShelves = 4;
    const int row = std::max(height_px / kShelves, 4);
    const int aisle = std::max(width_px / 3, 8);
    for (int y = 0; y < height_px; ++y)
        for (int x = 0; x < width_px; ++x) {
            const int shelf = y / row, up = y % row;
            // An aisle opens between shelf units: the light of the room behind, no stock.
            if (x % aisle < 3) {
                image.SetPixel(x, y, OpaquePixel(light * 0.75f));
                continue;
            }
            if (up < 2) {  // the shelf board, dark against the light
                image.SetPixel(x, y, OpaquePixel(light * 0.3f));
                continue;
            }
            // Packs stand on the board in runs of one kind: a run is a few pixels wide.
            const int run = (x + shelf * 5) / 5;
            const float height = 0.5f + 0.4f * LatticeNoise01(seed, run, shelf);
            if (static_cast<float>(up) > static_cast<float>(row) * height) continue;
            const glm::vec3 pack(LatticeNoise01(seed + 1, run, shelf),
                                 LatticeNoise01(seed + 2, run, shelf),
                                 LatticeNoise01(seed + 3, run, shelf));
            const float edge = (x + shelf * 5) % 5 == 0 ? 0.6f : 1.0f;
            image.SetPixel(x, y, OpaquePixel(light * (0.35f + 0.55f * pack) * edge));
        }
    return image;
}

}  // namespace engine::render
