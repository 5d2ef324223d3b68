/*
 * Rect arithmetic for clipping and alignment, plus two passes over draw lists: one compares two
 * lists command by command, the other replays clip changes in order to count what stays visible.
 */
#include "engine/render/ui_draw_list.h"

#include <concepts>

#include <glm/common.hpp>

namespace engine::render {

UiRect Intersect(UiRect a, UiRect b) {
    // Rects that don't meet come out inverted, which IsEmpty catches: x 0..10 with 20..30 gives
    // min 20, max 10.
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

glm::vec2 AlignInRect(UiRect rect, glm::vec2 size, HAlign h_align, VAlign v_align) {
    // Negative when the box is larger than the rect: a width of 140 centred in 100 starts 20 px
    // left of it and overflows both sides equally.
    const glm::vec2 room = rect.Size() - size;
    glm::vec2 origin = rect.min;
    origin.x += h_align == HAlign::Left ? 0.0f : h_align == HAlign::Center ? room.x * 0.5f : room.x;
    origin.y += v_align == VAlign::Top ? 0.0f : v_align == VAlign::Middle ? room.y * 0.5f : room.y;
    return origin;
}

bool SameUi(const UiDrawList& a, const UiDrawList& b) {
    if (a.commands.size() != b.commands.size()) return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const UiCommand& x = a.commands[i];
        const UiCommand& y = b.commands[i];
        // Equal indices ensure that std::get<T>(y) below finds the same type and can't throw.
        if (x.index() != y.index()) return false;
        const bool same = std::visit(
            [&](const auto& command) {
                using T = std::decay_t<decltype(command)>;
                if constexpr (std::equality_comparable<T>) {
                    return command == std::get<T>(y);
                } else {
                    return false;
                }
            },
            x);
        if (!same) return false;
    }
    return true;
}

int CountUiCommandsInClip(const UiDrawList& list) {
    int drawn = 0;
    UiClip clip;
    for (const UiCommand& command : list.commands) {
        if (const auto* c = std::get_if<UiClip>(&command)) {
            clip = *c;
            continue;
        }
        const UiRect rect = std::visit(
            [](const auto& cmd) -> UiRect {
                // Not reached at run time, as the loop has already consumed clips above.
                if constexpr (std::is_same_v<std::decay_t<decltype(cmd)>, UiClip>)
                    return {};
                else
                    return cmd.rect;
            },
            command);
        if (!(clip.on ? Intersect(rect, clip.rect) : rect).IsEmpty()) ++drawn;
    }
    return drawn;
}

}  // namespace engine::render
