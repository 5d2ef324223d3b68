#pragma once
// NarrowLayout: two arrangements of a menu screen's parts, one for wide windows and one for narrow
// ones (portrait phones, near-square windows), picked from the canvas's width in reference pixels
// (the canvas scales by height, so a 540x960 window is 405 reference pixels across). Each part
// registered with Arrange moves, and a text may take another size, whenever the window crosses
// `narrowBelowWidth`.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "game/scenes/hud_parts.h"

namespace game {

class NarrowLayout : public engine::Component {
  public:
    float narrowBelowWidth = 1000;  // reference pixels
    // When set, the width is the window's at this height (its shape alone decides), for a canvas
    // that changes its own scale with the arrangement (MenuCanvasFit with a narrow layout).
    float layoutHeight_ref = 0;

    // Anchors and offsets of a UiRect, for either arrangement.
    struct Box {
        glm::vec2 anchorMin{0}, anchorMax{1}, offsetMin{0}, offsetMax{0};
        static Box Of(const engine::ui::UiRect& rect);
        static Box At(const hud::Placement& at);
    };

    // `part` (which has a UiRect) takes `narrow` on narrow windows and its present box otherwise.
    void Arrange(engine::ui::UiRect& part, const Box& narrow);
    void ArrangeText(engine::ui::Text& text, float narrowSize_ref);

    // Picks the arrangement for a window of `screen_px`.
    void Fit(glm::vec2 screen_px);
    bool narrow() const { return narrow_; }

    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Part {
        engine::Handle<engine::ui::UiRect> rect;
        Box wide, narrow;
    };
    struct SizedText {
        engine::Handle<engine::ui::Text> text;
        float wide, narrow;
    };
    void Apply();

    std::vector<Part> parts_;
    std::vector<SizedText> texts_;
    bool narrow_ = false;
};

}  // namespace game
