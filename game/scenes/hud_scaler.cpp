#include "game/scenes/hud_scaler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace game {

void HudScaler::Fit(glm::vec2 screen_px) {
    auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    if (!canvas || screen_px.x <= 0 || screen_px.y <= 0) return;
    const float height = std::max(baseHeight, minWidth * screen_px.y / screen_px.x);
    canvas->referenceResolution = {height * screen_px.x / screen_px.y, height};
}

void HudScaler::FitToUi() {
    if (auto* ui = engine().system<engine::ui::UiSystem>()) Fit(ui->screenSize());
}

void HudScaler::OnEnable() { FitToUi(); }
void HudScaler::LateUpdate() { FitToUi(); }

}  // namespace game
