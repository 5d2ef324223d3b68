#pragma once
// Generated pictures of a building's face: a grid of windows, one a storey and bay, each pane its
// own by day (sky-lit glass, blinds, curtains) and by night (lit warm or cool, dimmer or dark).
// The day picture and the glow picture share one layout, so a material's main texture and
// emission map line up window for window. Deterministic and seamless, so they tile.

#include <cstdint>
#include <glm/vec4.hpp>

#include "engine/render/image.h"

namespace engine::render {

struct WindowGridDef {
    int windows = 8;   // across and up: the picture holds windows x windows cells
    int cell_px = 32;  // one window's cell
    std::uint32_t seed = 1;
    glm::u8vec4 wall{200, 196, 186, 255};
    glm::u8vec4 glass{70, 90, 112, 255};
    float lit_share = 0.45f;  // of the windows lit after dark
};

// The face by day: wall round every pane, a lighter frame, glass lighter toward its top where it
// catches the sky; some panes show drawn blinds or curtains.
Image MakeWindowGrid(const WindowGridDef& def);

// The same face's glow after dark: black wall and frames; a lit pane warm (most) or cool, bright
// or dim, some half hidden by a blind; the rest dark.
Image MakeWindowGlow(const WindowGridDef& def);

// A shop's interior seen through its glass after dark, `width_px` by `height_px`: rows of shelves
// stocked with packs of varied colours under warm light, an aisle opening now and then. Meant as
// an emission map; the shelves run along x.
Image MakeShopGlow(int width_px, int height_px, std::uint32_t seed);

// Whether the window in column `x`, row `y` of the grid is lit after dark.
bool WindowLit(const WindowGridDef& def, int x, int y);

}  // namespace engine::render
