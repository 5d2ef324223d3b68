/*
 * Sets the canvas's reference resolution from the screen size, on being enabled and again in each
 * LateUpdate, so that the chosen layout fits whole.
 */
#include "game/scenes/menu_canvas_fit.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace game {

void MenuCanvasFit::Fit(glm::vec2 screen_px) {
    auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    // An unchanged size ends here, so a layout field edited later waits for the next resize.
    if (!canvas || screen_px.x <= 0 || screen_px.y <= 0 || screen_px == fittedFor_) return;
    fittedFor_ = screen_px;
    const bool narrow =
        narrowLayout.x > 0 && narrowLayout.y > 0 && screen_px.x < narrowBelowAspect * screen_px.y;
    const glm::vec2 fitted = narrow ? narrowLayout : layout;
    const float scale = std::min(screen_px.x / fitted.x, screen_px.y / fitted.y);
    // A 1000 by 1000 window with the 1280 by 720 layout scales by 0.78125, giving 1280 by 1280.
    canvas->referenceResolution = screen_px / scale;
}

void MenuCanvasFit::FitToUi() {
    if (auto* ui = engine().system<engine::ui::UiSystem>()) Fit(ui->screenSize());
}

void MenuCanvasFit::OnEnable() {
    FitToUi();
}

void MenuCanvasFit::LateUpdate() {
    FitToUi();
}

}  // namespace game
