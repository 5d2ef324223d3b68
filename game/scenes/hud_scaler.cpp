/*
 * Checks the screen size on enabling and in each LateUpdate, and does the fitting work only when
 * it has changed. Fit derives the canvas resolution, chooses the arrangement, moves the registered
 * parts when that choice flips, then sizes the texts. ArrangeText belongs before the first fit,
 * which gathers the remaining texts once.
 */
#include "game/scenes/hud_scaler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace game {

namespace {
void PlaceAt(engine::ui::UiRect& rect, const hud::Placement& at) {
    rect.Place(at.anchor, at.pivot, at.offset, at.size);
}
}  // namespace

void HudScaler::Arrange(engine::GameObject& part, const hud::Placement& wide,
                        const hud::Placement& narrowAt) {
    auto* rect = part.GetComponent<engine::ui::UiRect>();
    if (!rect) rect = &part.AddComponent<engine::ui::UiRect>();
    arranged_.push_back({rect, wide, narrowAt});
    PlaceAt(*rect, narrow_ ? narrowAt : wide);
}

void HudScaler::Rearrange(engine::GameObject& part, const hud::Placement& wide,
                          const hud::Placement& narrowAt) {
    auto* rect = part.GetComponent<engine::ui::UiRect>();
    for (Arranged& a : arranged_) {
        if (a.rect.Get() != rect) continue;
        a.wide = wide;
        a.narrow = narrowAt;
        PlaceAt(*rect, narrow_ ? narrowAt : wide);
        return;
    }
    // A part not registered yet is taken on as a new one.
    Arrange(part, wide, narrowAt);
}

void HudScaler::ArrangeText(engine::ui::Text& text, float narrowSize) {
    // The wide size is read here, so the text's fontSize must be set before this call.
    texts_.push_back({&text, text.fontSize, narrowSize});
}

void HudScaler::Fit(glm::vec2 screen_px) {
    auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    if (!canvas || screen_px.x <= 0 || screen_px.y <= 0 || screen_px == fittedFor_) return;
    fittedFor_ = screen_px;
    const float scale = std::min(screen_px.x, screen_px.y) / baseSide;
    // A 400x800 screen has scale 0.556 and becomes 720x1440, which is narrow; 1280x720 keeps scale
    // 1 and is wide.
    canvas->referenceResolution = screen_px / scale;
    const bool wasNarrow = narrow_;
    narrow_ = canvas->referenceResolution.x < narrowBelowWidth;
    if (narrow_ != wasNarrow) PlaceAll();
    RaiseSmallText(scale);
}

void HudScaler::PlaceAll() {
    for (const Arranged& a : arranged_)
        if (engine::ui::UiRect* rect = a.rect.Get()) PlaceAt(*rect, narrow_ ? a.narrow : a.wide);
}

void HudScaler::RaiseSmallText(float scale) {
    if (!textsGathered_) {
        // The count is fixed before the loop appends, so the search covers only texts given to
        // ArrangeText.
        const auto arranged = static_cast<std::ptrdiff_t>(texts_.size());
        for (engine::ui::Text* text : gameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
            const bool known = std::any_of(texts_.begin(), texts_.begin() + arranged,
                                           [&](const AuthoredText& t) { return t.text.Get() == text; });
            if (!known) texts_.push_back({text, text->fontSize, text->fontSize});
        }
        textsGathered_ = true;
    }
    // At scale 0.556 the floor is 18, so a 13 caption grows to 18. Starting from the stored sizes
    // lets it shrink back on a larger screen.
    const float floor_ref = minTextPx / scale;
    for (const AuthoredText& t : texts_)
        if (engine::ui::Text* text = t.text.Get())
            text->fontSize = std::max(narrow_ ? t.narrow : t.wide, floor_ref);
}

void HudScaler::FitToUi() {
    if (auto* ui = engine().system<engine::ui::UiSystem>()) Fit(ui->screenSize());
}

void HudScaler::OnEnable() {
    FitToUi();
}
void HudScaler::LateUpdate() {
    FitToUi();
}

}  // namespace game
