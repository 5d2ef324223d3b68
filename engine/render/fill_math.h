#pragma once
// Geometry of partly filled UI images (progress bars, countdown rings). Pure functions over a unit
// square with y down, so they are easy to test and cheap to run each frame.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ui_draw_list.h"

namespace engine::render {

struct FilledQuad {
    UiRect rect;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
};

// Keeps the left `amount` (0..1) of the rect and of its uvs, or the right part when reversed.
FilledQuad HorizontalFill(UiRect rect, glm::vec4 uv, float amount, bool reversed = false);

// The covered part of the unit square for a 360-degree sweep from 12 o'clock: a triangle fan,
// centre first, then boundary points in sweep order (corners included, so every triangle is exact).
// Empty for amount <= 0. Clockwise as seen on screen unless reversed.
std::vector<glm::vec2> RadialFillFan(float amount, bool reversed = false);

// True when `point` (unit square, y down) lies inside the swept part.
bool RadialFillCovers(glm::vec2 point, float amount, bool reversed = false);

}  // namespace engine::render
