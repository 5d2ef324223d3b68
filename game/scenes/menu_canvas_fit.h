#pragma once
// MenuCanvasFit: keeps a menu canvas's whole 1280x720 layout on screen in any window. The canvas
// scales by the smaller of width / 1280 and height / 720, so a narrow or tall window shows every
// button (scaling by height alone pushes the sides off a portrait window); the extra room goes to
// the panels' edges, which stretch with the window. Put it on the object with the Canvas.
//
// A canvas whose screens have a second arrangement for narrow windows (NarrowLayout) names its
// layout too: below `narrowBelowAspect` (window width / height) the canvas fits that one instead.

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace game {

class MenuCanvasFit : public engine::Component {
  public:
    glm::vec2 layout{1280.0f, 720.0f};  // reference pixels the screens are laid out in
    glm::vec2 narrowLayout{0.0f};       // zero: one layout for every window
    float narrowBelowAspect = 0.0f;

    // Sets the canvas for a screen of `screen_px`; nothing for an empty size.
    void Fit(glm::vec2 screen_px);

    // Follows the UI system's screen size, before the frame's layout is drawn and hit next frame.
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void FitToUi();
    glm::vec2 fittedFor_{0.0f};
};

}  // namespace game
