#pragma once
// Layout of a UI element, anchored inside its parent's rectangle (or the screen, for a canvas
// root). Screen coordinates are window pixels with the origin at the top left, y growing downward.
// Anchors are fractions of the parent (0,0 top-left .. 1,1 bottom-right); offsets are in canvas
// reference pixels and scale with the canvas, so a layout made for 1280x720 holds at 4:3 and on
// tall phones.

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine::ui {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    }
    bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }
    bool Overlaps(const Rect& other) const { return !Intersect(other).IsEmpty(); }
    Rect Intersect(const Rect& other) const;
    Rect Translated(glm::vec2 by) const { return {min + by, max + by}; }
};

class UiRect : public Component {
  public:
    glm::vec2 anchorMin{0.0f};
    glm::vec2 anchorMax{1.0f};
    glm::vec2 offsetMin{0.0f};  // reference pixels from the anchored corner
    glm::vec2 offsetMax{0.0f};

    // Fills the parent (the default).
    void Stretch(glm::vec2 inset = {0, 0});
    // A fixed-size box whose `pivot` (0..1 of the box) sits at `anchor` (0..1 of the parent) plus
    // `offset`.
    void Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size);

    // The rectangle inside `parent`, with reference pixels scaled by `scale`.
    Rect Resolve(const Rect& parent, float scale) const;
};

}  // namespace engine::ui
