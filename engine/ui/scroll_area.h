#pragma once
// ScrollArea: a viewport (its object's rectangle) that clips its children and shifts them by the
// scroll offset. The content is whatever lies under it, usually one child with a GridLayout; the
// scrollable range is the children's extent less the viewport. It scrolls by the mouse wheel over
// it, by dragging a pointer that went down anywhere inside it (a press that turns into a drag
// clicks nothing), and by the UI's focus navigation, which keeps the focused item in view.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace engine::ui {

class ScrollArea : public Component {
  public:
    bool vertical = true;
    bool horizontal = false;
    float wheelStep = 60.0f;     // reference pixels per wheel notch
    float revealMargin = 12.0f;  // reference pixels kept between a revealed item and the edge

    // Reference pixels the content is moved up (x: left); kept inside 0..maxOffset().
    glm::vec2 offset() const { return offset_; }
    void SetOffset(glm::vec2 offset);
    void ScrollBy(glm::vec2 delta) { SetOffset(offset_ + delta); }
    // As of the last layout: how far the content can move.
    glm::vec2 maxOffset() const;

    // Scrolls the least distance that brings `screenRect` (as laid out now) inside the viewport.
    void Reveal(const Rect& screenRect);

    // Layout side: the viewport and the content's extent in screen pixels, and the canvas scale.
    void NoteLayout(const Rect& viewport, const Rect& content, float scale);
    const Rect& viewport() const { return viewport_; }

  private:
    glm::vec2 offset_{0.0f};
    Rect viewport_;
    glm::vec2 contentSize_ref_{0.0f};
    glm::vec2 viewportSize_ref_{0.0f};
    float scale_ = 1.0f;
};

// Places the active children of its object in a grid, row by row in child order, and gives the
// object the height the rows take (its width stays as its UiRect makes it). Children's own UiRects
// are ignored. Sizes are reference pixels.
class GridLayout : public Component {
  public:
    glm::vec2 cellSize{160.0f, 100.0f};
    glm::vec2 spacing{16.0f, 16.0f};
    glm::vec2 padding{16.0f, 16.0f};  // around the cells, on each side
    int columns = 0;                  // 0: as many as fit the width
    bool centred = false;             // rows centred in the width (else from the left padding)

    // Columns for a width of `width_ref` reference pixels (at least 1).
    int ColumnsFor(float width_ref) const;
    // The cell of child `index` (0-based among the active ones), relative to the grid's top-left.
    Rect CellOf(int index, int columnCount) const;
    // How far the cells of a row move right in a width of `width_ref`: half the width the
    // columns leave over when centred, else 0.
    float RowShift(float width_ref, int columnCount) const;
    // Height of `count` children in `columnCount` columns, padding included.
    float HeightFor(int count, int columnCount) const;
};

}  // namespace engine::ui
