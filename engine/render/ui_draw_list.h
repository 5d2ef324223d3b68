#pragma once
// Screen-space drawing after the 3D pass, in pixels of the render target (origin top-left, y down).
// Commands draw in the order they were added. A clip rectangle (SetClip) holds for the commands
// after it until the next SetClip or ResetClip: what falls outside it is not drawn (scroll areas).

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/ids.h"
#include "engine/ui/alignment.h"
#include "engine/ui/fill_method.h"

namespace engine::render {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
    bool operator==(const UiRect&) const = default;
    bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }
};

// The overlap of two rects (empty when they don't meet).
UiRect Intersect(UiRect a, UiRect b);

// The UI layer's own alignment and fill kinds, read here so a widget and its drawing agree.
using ui::FillMethod;
using ui::HAlign;
using ui::VAlign;
enum class FontStyle { Regular, Bold };

struct UiSolid {
    UiRect rect;
    glm::vec4 colour{1.0f};
    float corner_radius_px = 0.0f;  // rounded panel corners; clamped to half the shorter side
    // A line of this width just inside the edge, over the fill, following the rounded corners
    // (square ones where it is wider than their radius). 0: none.
    float outline_px = 0.0f;
    glm::vec4 outline_colour{1.0f};
    bool operator==(const UiSolid&) const = default;
};

struct UiImage {
    UiRect rect;
    TextureId texture;                     // none = white, so the tint alone shows
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top-left), u1, v1 (bottom-right)
    glm::vec4 tint{1.0f};
    FillMethod fill = FillMethod::None;
    float fill_amount = 1.0f;  // 0..1
    bool fill_reversed = false;
    float rotation_rad = 0.0f;  // about the rect's centre, clockwise on screen (y is down)
    bool operator==(const UiImage&) const = default;
};

struct UiText {
    UiRect rect;       // the text is aligned inside it and may overflow it
    std::string text;  // UTF-8; '\n' breaks lines
    int size_px = 24;
    glm::vec4 colour{1.0f};
    FontStyle style = FontStyle::Regular;
    HAlign h_align = HAlign::Center;
    VAlign v_align = VAlign::Middle;
    bool wrap = false;  // lines also break between words to fit the rect's width
    bool operator==(const UiText&) const = default;
};

// Top-left corner for a box of `size` aligned inside `rect`.
glm::vec2 AlignInRect(UiRect rect, glm::vec2 size, HAlign h_align, VAlign v_align);

// Starts (or, with `on` false, ends) clipping of the commands that follow.
struct UiClip {
    bool on = false;
    UiRect rect;
    bool operator==(const UiClip&) const = default;
};

using UiCommand = std::variant<UiSolid, UiImage, UiText, UiClip>;

// Whether two lists draw the same. A command kind that can't be compared counts as changed, so a
// new kind costs a redraw, never a stale picture.
struct UiDrawList;
bool SameUi(const UiDrawList& a, const UiDrawList& b);

struct UiDrawList {
    std::vector<UiCommand> commands;

    void Clear() { commands.clear(); }
    void SetClip(UiRect rect) { commands.emplace_back(UiClip{true, rect}); }
    void ResetClip() { commands.emplace_back(UiClip{}); }
    void Rect(UiRect rect, glm::vec4 colour, float corner_radius_px = 0.0f, float outline_px = 0.0f,
              glm::vec4 outline_colour = glm::vec4(1.0f)) {
        commands.emplace_back(UiSolid{rect, colour, corner_radius_px, outline_px, outline_colour});
    }
    void Image(const UiImage& image) { commands.emplace_back(image); }
    void Text(const UiText& text) { commands.emplace_back(text); }
};

// Drawing commands of `list` that leave something inside their clip (a text's rect counts as its
// extent). What the null backend reports as RenderStats::ui_drawn; the GL backend counts the
// commands that gave it triangles.
int CountUiCommandsInClip(const UiDrawList& list);

}  // namespace engine::render
