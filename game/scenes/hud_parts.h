#pragma once
// Building blocks of the HUD builder (not used elsewhere): the palette, placements in canvas
// reference pixels (1280x720, see engine/ui/ui_rect.h) and makers for panels, labels and buttons.
// Decoration never takes pointer hits, so a tap always lands on the button under it.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

namespace game::hud {

// ---- Palette (RGBA as on screen), matching the renderer's demo HUD.
inline constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.1f, 0.62f};
inline constexpr glm::vec4 kCard{0.07f, 0.09f, 0.13f, 0.95f};
inline constexpr glm::vec4 kButton{0.1f, 0.14f, 0.2f, 0.85f};
inline constexpr glm::vec4 kGo{0.15f, 0.6f, 0.25f, 0.9f};
inline constexpr glm::vec4 kStop{0.75f, 0.15f, 0.12f, 0.9f};
inline constexpr glm::vec4 kBack{0.2f, 0.3f, 0.52f, 0.9f};
inline constexpr glm::vec4 kAccent{0.96f, 0.62f, 0.12f, 0.95f};
inline constexpr glm::vec4 kWhite{1.0f};
inline constexpr glm::vec4 kCaption{0.75f, 0.8f, 0.85f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.55f};
// The light line just inside a panel's edge, so a dark panel keeps its shape over a night scene.
inline constexpr glm::vec4 kEdge{1.0f, 1.0f, 1.0f, 0.3f};
inline constexpr float kEdgeWidth = 2;  // reference pixels: a screen pixel or more down to 400 px

// ---- Anchors (0..1 of the parent, y down).
inline constexpr glm::vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

// On narrow screens (see HudScaler) the parking indicator stands under the countdown, 144 across
// from 136 down; the warning sign sits left of it, under the buttons, and the level's banners
// under it.
inline constexpr float kNarrowWarningTop = 196;
inline constexpr float kNarrowBannersTop = 292;

// A box whose `pivot` sits at `anchor` plus `offset` (see UiRect::Place). Reference pixels.
struct Placement {
    glm::vec2 anchor;
    glm::vec2 pivot;
    glm::vec2 offset;
    glm::vec2 size;
};
// The common case: the box's own corner or edge at the same point of the parent.
inline Placement At(glm::vec2 corner, glm::vec2 offset, glm::vec2 size) { return {corner, corner, offset, size}; }

// A child with a UiRect; Stretched fills the parent less `inset` on every side.
engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, const Placement& at);
engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name, glm::vec2 inset = {0, 0});

// A plain rounded rectangle on `object`; `blocking` panels swallow taps meant for what lies below.
engine::ui::Image& Fill(engine::GameObject& object, glm::vec4 color, float cornerRadius, bool blocking = false);
// Fill with the light edge (kEdge): for the HUD's panels, cards and buttons.
engine::ui::Image& Panel(engine::GameObject& object, glm::vec4 color, float cornerRadius,
                         bool blocking = false);

struct LabelStyle {
    float size = 20;  // reference pixels
    glm::vec4 color = kWhite;
    bool bold = false;
    engine::ui::HAlign hAlign = engine::ui::HAlign::Center;
    engine::ui::VAlign vAlign = engine::ui::VAlign::Middle;
};
engine::ui::Text& Label(engine::GameObject& object, const std::string& text, const LabelStyle& style);
// A child holding only a label.
engine::ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, const Placement& at,
                           const std::string& text, const LabelStyle& style);

struct ButtonLook {
    glm::vec4 color = kButton;
    float textSize = 18;
    float cornerRadius = 12;
};
// A rounded button with a centred bold label and a soft top highlight; `onClick` runs on a tap.
engine::ui::Button& AddButton(engine::GameObject& parent, const std::string& name, const Placement& at,
                              const std::string& text, const ButtonLook& look, std::function<void()> onClick = {});

// One entry of a centred row of buttons; an entry without `onClick` is left out of the row.
struct RowButton {
    std::string name;
    std::string text;
    float width;
    ButtonLook look;
    std::function<void()> onClick;
    const char* icon = nullptr;  // a symbol-font icon before the text (hud_icons.h), or none
};
// Lays the present entries out side by side, `gap` apart, centred on `anchor` + `offset` of
// `parent` (their tops at that height). Returns, per entry, its button (nullptr when left out).
std::vector<engine::ui::Button*> AddButtonRow(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 offset,
                                              float height, float gap, const std::vector<RowButton>& entries);

}  // namespace game::hud
