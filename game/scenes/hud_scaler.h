#pragma once
// HudScaler: fits the HUD canvas to the screen. The HUD is authored for a 720-pixel shorter side
// and scales by the screen's shorter side, so a portrait or narrow window keeps it as large as a
// landscape one of the same short side would (scaling by height alone shrinks it to nothing on a
// tall window). The canvas is then at least 720 reference pixels in each direction.
//
// Two arrangements: wide (landscape down to about 4:3) lays the objective, the centred countdown
// and the parking indicator out in one top row; narrow (portrait and near-square, less than
// `narrowBelowWidth` reference pixels across) has no room for that, so the parts registered with
// Arrange move to their narrow places: the countdown to the top right, the indicator under it, the
// banners lower, the speedometer over the steering.
//
// No HUD text is drawn smaller than `minTextPx` screen pixels: on a small window the small
// captions grow toward that floor, into the room their boxes leave.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widgets.h"
#include "game/scenes/hud_parts.h"

namespace game {

class HudScaler : public engine::Component {
  public:
    float baseSide = 720;          // reference pixels along the screen's shorter side
    float narrowBelowWidth = 920;  // reference widths below this take the narrow arrangement
    float minTextPx = 10;          // screen pixels; below about this a caption can't be read

    // Places `part` at `wide` now and moves it between `wide` and `narrow` as the screen changes.
    void Arrange(engine::GameObject& part, const hud::Placement& wide,
                 const hud::Placement& narrow);
    // New places for a part given to Arrange (a part whose room depends on what else shows).
    void Rearrange(engine::GameObject& part, const hud::Placement& wide,
                   const hud::Placement& narrow);
    // `text` keeps its size on wide screens and takes `narrowSize` (reference pixels) on narrow ones.
    void ArrangeText(engine::ui::Text& text, float narrowSize);

    // Sets the canvas, the arrangement and the text floor for a screen of `screen_px`; nothing
    // for an empty size.
    void Fit(glm::vec2 screen_px);
    bool narrow() const { return narrow_; }

    // Follows the UI system's screen size, before the frame's layout is drawn and hit next frame.
    void OnEnable() override;
    void LateUpdate() override;

  private:
    struct Arranged {
        engine::Handle<engine::ui::UiRect> rect;
        hud::Placement wide, narrow;
    };
    struct AuthoredText {
        engine::Handle<engine::ui::Text> text;
        float wide, narrow;  // reference pixels, as the builder made it
    };
    void FitToUi();
    void PlaceAll();
    void RaiseSmallText(float scale);

    std::vector<Arranged> arranged_;
    std::vector<AuthoredText> texts_;  // the arranged texts, then the rest, gathered on the first fit
    bool textsGathered_ = false;
    bool narrow_ = false;
    glm::vec2 fittedFor_{0.0f};
};

}  // namespace game
