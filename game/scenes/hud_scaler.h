#pragma once
// HudScaler: keeps a HUD canvas at least `minWidth` reference pixels wide. The canvas scales its
// layout by screen height, which on narrow or portrait screens (tall phones held upright) would push
// edge-anchored controls into each other; on such screens this raises the reference height instead,
// shrinking the whole HUD evenly. On 16:9 and 4:3 the canvas keeps `baseHeight`.

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace game {

class HudScaler : public engine::Component {
public:
    float baseHeight = 720;  // reference pixels, the height the HUD is laid out for
    float minWidth = 960;    // reference pixels the HUD needs side by side (4:3 at baseHeight)

    // Sets the canvas on this object for a screen of `screen_px`; nothing for an empty size.
    void Fit(glm::vec2 screen_px);

    // Follows the UI system's screen size, before the frame's layout is drawn and hit next frame.
    void OnEnable() override;
    void LateUpdate() override;

private:
    void FitToUi();
};

}  // namespace game
