/*
 * Turns anchors and offsets into rectangles; Stretch and Place only set the fields that Resolve
 * reads.
 */
#include "engine/ui/ui_rect.h"

#include <glm/common.hpp>

namespace engine::ui {

Rect Rect::Intersect(const Rect& other) const {
    // Rectangles that lie apart give a max below min, which IsEmpty reports as empty.
    return {glm::max(min, other.min), glm::min(max, other.max)};
}

void UiRect::Stretch(glm::vec2 inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    offsetMin = inset;
    offsetMax = -inset;
}

void UiRect::Place(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 offset, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    // With pivot 0.5, offset 0 and size 100, the box runs from -50 to 50 around the anchor.
    offsetMin = offset - pivot * size;
    offsetMax = offsetMin + size;
}

Rect UiRect::Resolve(const Rect& parent, float scale) const {
    const glm::vec2 size = parent.size();
    return {parent.min + anchorMin * size + offsetMin * scale,
            parent.min + anchorMax * size + offsetMax * scale};
}

}  // namespace engine::ui
