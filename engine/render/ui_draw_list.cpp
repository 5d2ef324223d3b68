#include "engine/render/ui_draw_list.h"

namespace engine::render {

glm::vec2 AlignInRect(UiRect rect, glm::vec2 size, HAlign h_align, VAlign v_align) {
    const glm::vec2 room = rect.Size() - size;
    glm::vec2 origin = rect.min;
    origin.x += h_align == HAlign::Left ? 0.0f : h_align == HAlign::Centre ? room.x * 0.5f : room.x;
    origin.y += v_align == VAlign::Top ? 0.0f : v_align == VAlign::Middle ? room.y * 0.5f : room.y;
    return origin;
}

}  // namespace engine::render
