/*
 * Builds HUD widgets in layers: Placed or Stretched makes a child with its rectangle, Fill and
 * Panel put an Image on an object, Label a Text, and AddButton stacks these before it adds the
 * Button itself. AddButtonRow places a whole row through AddButton or its icon counterpart. The
 * functions keep no state between calls; each hands back what it made, so the caller can go on
 * wiring or restyling it.
 */
#include "game/scenes/hud_parts.h"

#include "engine/ui/ui_rect.h"
#include "game/scenes/hud_icons.h"

namespace game::hud {

engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, const Placement& at) {
    engine::GameObject& child = parent.CreateChild(name);
    child.AddComponent<engine::ui::UiRect>().Place(at.anchor, at.pivot, at.offset, at.size);
    return child;
}

engine::GameObject& Stretched(engine::GameObject& parent, const std::string& name, glm::vec2 inset) {
    engine::GameObject& child = parent.CreateChild(name);
    child.AddComponent<engine::ui::UiRect>().Stretch(inset);
    return child;
}

engine::ui::Image& Fill(engine::GameObject& object, glm::vec4 color, float cornerRadius, bool blocking) {
    auto& image = object.AddComponent<engine::ui::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.raycastTarget = blocking;
    return image;
}

engine::ui::Image& Panel(engine::GameObject& object, glm::vec4 color, float cornerRadius,
                         bool blocking) {
    auto& image = Fill(object, color, cornerRadius, blocking);
    image.outlineWidth = kEdgeWidth;
    image.outlineColor = kEdge;
    return image;
}

engine::ui::Text& Label(engine::GameObject& object, const std::string& text, const LabelStyle& style) {
    auto& label = object.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = style.size;
    label.color = style.color;
    label.bold = style.bold;
    label.hAlign = style.hAlign;
    label.vAlign = style.vAlign;
    return label;
}

engine::ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, const Placement& at,
                           const std::string& text, const LabelStyle& style) {
    return Label(Placed(parent, name, at), text, style);
}

engine::ui::Button& AddButton(engine::GameObject& parent, const std::string& name, const Placement& at,
                              const std::string& text, const ButtonLook& look, std::function<void()> onClick) {
    engine::GameObject& object = Placed(parent, name, at);
    // The face must block: it is what a tap hits, and it sits on the same object as the Button
    // added below.
    Panel(object, look.color, look.cornerRadius, true);
    Label(object, text, {look.textSize, kWhite, true});
    // The highlight is drawn over the button's face: it must not take the tap (the release would
    // then land on an object without the button, and no click would follow).
    engine::GameObject& shine = Placed(object, "Shine", {kTop, kTop, {0, 3}, {at.size.x - 2 * look.cornerRadius, 5}});
    // Blocking stays at its default, false. The strip spans the straight part of the top edge: a
    // button 200 wide with corner radius 12 gets one of 176.
    Fill(shine, {1, 1, 1, 0.14f}, 2.5f);
    auto& button = object.AddComponent<engine::ui::Button>();
    // Without an action the button is still made, and the caller can add a listener to the
    // returned reference.
    if (onClick) button.AddListener(std::move(onClick));
    return button;
}

std::vector<engine::ui::Button*> AddButtonRow(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 offset,
                                              float height, float gap, const std::vector<RowButton>& entries) {
    // The gap counts only between present entries: widths 100 and 80 with a gap of 10 make 190, so
    // the row starts 95 left of the centre and the second button 15 right of it.
    float total = 0;
    for (const RowButton& e : entries)
        if (e.onClick) total += (total > 0 ? gap : 0) + e.width;
    std::vector<engine::ui::Button*> made;
    float x = offset.x - total / 2;
    for (const RowButton& e : entries) {
        if (!e.onClick) {
            // A left-out entry keeps its slot in the result, so indices match `entries`, but x
            // stays put and no hole shows in the row.
            made.push_back(nullptr);
            continue;
        }
        // Pivot {0, 0} makes x the button's left edge, which is what the running sum tracks.
        const Placement at{anchor, {0, 0}, {x, offset.y}, {e.width, height}};
        made.push_back(e.icon ? &AddIconButton(parent, e.name, at, {e.icon, e.text.c_str(), true},
                                               e.look, e.onClick)
                              : &AddButton(parent, e.name, at, e.text, e.look, e.onClick));
        x += e.width + gap;
    }
    return made;
}

}  // namespace game::hud
