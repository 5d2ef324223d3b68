/*
 * Switches a menu screen between two sets of boxes and font sizes as the window's shape changes.
 * Arrange and ArrangeText save a part's present look as its wide one, so register a part while it
 * still has that look. OnEnable and LateUpdate hand the screen size to Fit, which calls Apply only
 * when the choice flips.
 */
#include "game/scenes/narrow_layout.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace game {

NarrowLayout::Box NarrowLayout::Box::Of(const engine::ui::UiRect& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.offsetMin, rect.offsetMax};
}

NarrowLayout::Box NarrowLayout::Box::At(const hud::Placement& at) {
    // As UiRect::Place sets them.
    const glm::vec2 offsetMin = at.offset - at.pivot * at.size;
    return {at.anchor, at.anchor, offsetMin, offsetMin + at.size};
}

void NarrowLayout::Arrange(engine::ui::UiRect& part, const Box& narrowBox) {
    parts_.push_back({part, Box::Of(part), narrowBox});
    // The wide box is saved by now, so a part added on a narrow window can move at once instead of
    // waiting for the next flip.
    if (narrow_) Apply();
}

void NarrowLayout::ArrangeText(engine::ui::Text& text, float narrowSize_ref) {
    texts_.push_back({text, text.fontSize, narrowSize_ref});
    if (narrow_) Apply();
}

void NarrowLayout::Fit(glm::vec2 screen_px) {
    auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (screen_px.x <= 0 || screen_px.y <= 0) return;
    const float referenceHeight = layoutHeight_ref > 0 ? layoutHeight_ref
                                  : canvas             ? canvas->referenceResolution.y
                                                       : 720.0f;
    // At a height of 720, a 1280x720 window counts as 1280 and stays wide; 540x960 gives 540 * 720
    // / 960 = 405, under the default 1000, and turns narrow.
    const bool narrow = screen_px.x * referenceHeight / screen_px.y < narrowBelowWidth;
    if (narrow == narrow_) return;
    narrow_ = narrow;
    Apply();
}

void NarrowLayout::Apply() {
    for (const Part& part : parts_) {
        engine::ui::UiRect* rect = part.rect.Get();
        // A part whose handle no longer resolves is skipped and the rest still move.
        if (!rect) continue;
        const Box& box = narrow_ ? part.narrow : part.wide;
        rect->anchorMin = box.anchorMin;
        rect->anchorMax = box.anchorMax;
        rect->offsetMin = box.offsetMin;
        rect->offsetMax = box.offsetMax;
    }
    for (const SizedText& t : texts_)
        if (engine::ui::Text* text = t.text.Get()) text->fontSize = narrow_ ? t.narrow : t.wide;
}

void NarrowLayout::OnEnable() {
    if (auto* ui = engine().system<engine::ui::UiSystem>()) Fit(ui->screenSize());
}

void NarrowLayout::LateUpdate() {
    if (auto* ui = engine().system<engine::ui::UiSystem>()) Fit(ui->screenSize());
}

}  // namespace game
