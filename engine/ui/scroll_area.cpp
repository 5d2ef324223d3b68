/*
 * Computes scroll offsets and grid cell positions from sizes that the layout supplies. NoteLayout
 * records the viewport, content extent and scale; maxOffset derives the range from them, and
 * SetOffset, ScrollBy and Reveal clamp to it. GridLayout stores no results: its methods calculate
 * from its fields and arguments.
 */
#include "engine/ui/scroll_area.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine::ui {

glm::vec2 ScrollArea::maxOffset() const {
    const glm::vec2 room = glm::max(contentSize_ref_ - viewportSize_ref_, glm::vec2(0.0f));
    return {horizontal ? room.x : 0.0f, vertical ? room.y : 0.0f};
}

void ScrollArea::SetOffset(glm::vec2 offset) {
    // Before the first layout both sizes are zero, so any offset becomes 0.
    offset_ = glm::clamp(offset, glm::vec2(0.0f), maxOffset());
}

void ScrollArea::Reveal(const Rect& r) {
    if (scale_ <= 0.0f) return;
    const glm::vec2 margin(revealMargin * scale_);
    const glm::vec2 lo = viewport_.min + margin;
    const glm::vec2 hi = viewport_.max - margin;
    glm::vec2 move_px(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (r.min[axis] < lo[axis])
            move_px[axis] = r.min[axis] - lo[axis];
        else if (r.max[axis] > hi[axis])
            move_px[axis] = std::min(r.max[axis] - hi[axis], r.min[axis] - lo[axis]);
    }
    ScrollBy(move_px / scale_);
}

void ScrollArea::NoteLayout(const Rect& viewport, const Rect& content, float scale) {
    viewport_ = viewport;
    scale_ = scale;
    if (scale <= 0.0f) return;
    viewportSize_ref_ = viewport.size() / scale;
    // The content's extent as if unscrolled, measured from the viewport's top-left.
    contentSize_ref_ = glm::max(content.max - viewport.min, glm::vec2(0.0f)) / scale + offset_;
    offset_ = glm::clamp(offset_, glm::vec2(0.0f), maxOffset());  // the content may have shrunk
}

int GridLayout::ColumnsFor(float width_ref) const {
    if (columns > 0) return columns;
    // n cells have n - 1 gaps, so one spacing is added before dividing: with the defaults, a width
    // of 1000 gives (1000 - 32 + 16) / 176 = 5.59, so 5 columns.
    const float usable = width_ref - 2.0f * padding.x + spacing.x;
    return std::max(1, static_cast<int>(std::floor(usable / (cellSize.x + spacing.x))));
}

Rect GridLayout::CellOf(int index, int columnCount) const {
    const int row = index / columnCount;
    const int column = index % columnCount;
    const glm::vec2 min = padding + glm::vec2(column, row) * (cellSize + spacing);
    return {min, min + cellSize};
}

float GridLayout::RowShift(float width_ref, int columnCount) const {
    if (!centred) return 0.0f;
    const float used = 2.0f * padding.x + columnCount * cellSize.x + (columnCount - 1) * spacing.x;
    return std::max(0.0f, (width_ref - used) / 2.0f);
}

float GridLayout::HeightFor(int count, int columnCount) const {
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (count + columnCount - 1) / columnCount;
    return rows == 0 ? 2.0f * padding.y
                     : 2.0f * padding.y + rows * cellSize.y + (rows - 1) * spacing.y;
}

}  // namespace engine::ui
