/*
 * Fills in the loading panel. The level line is composed when the panel is enabled, from choices
 * the menu has already stored, while the spinner's arc is recomputed on each update.
 */
#include "game/menus/loading_screen.h"

#include <cmath>

#include "engine/core/engine.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/progress/game_manager_t20.h"

namespace game {
namespace {

constexpr float kSpinnerTurn_s = 1.2f;

}  // namespace

void LoadingScreen::OnEnable() {
    if (engine::ui::Text* text = levelText.Get()) text->text = ChosenLevel();
}

void LoadingScreen::Update() {
    if (engine::ui::Image* image = spinner.Get()) {
        // The remainder keeps the time within one turn: 1.5 s becomes 0.3 s, a quarter turn, so
        // the fill is 0.3 + 0.7 * 0.25 = 0.475.
        turned_s_ = std::fmod(turned_s_ + engine().time().unscaledDeltaTime(), kSpinnerTurn_s);
        // The arc grows from a third of the ring, so even the first frame shows one.
        image->fillAmount = 0.3f + 0.7f * turned_s_ / kSpinnerTurn_s;
    }
}

std::string LoadingScreen::ChosenLevel() const {
    engine::Engine& e = engine();
    const GameManagerT20* store = GameManagerT20::Instance(e);
    if (!store) return "";
    const std::string parking = e.prefs().GetString(kParkingKey, "");
    // Level numbers are stored from zero, so a stored 2 reads "LEVEL 3".
    auto level = [](int32_t index) { return "LEVEL " + std::to_string(index + 1); };
    if (parking == kTrickyParking) return "TRICKY PARKING - " + level(store->trickyLevelNo);
    if (parking == kMultiLevelParking) return "MULTI-LEVEL PARKING - " + level(store->multiLevelNo);
    if (parking != kGasStation) return "";
    const std::string mode = e.prefs().GetString(kModeKey, "");
    if (mode == kMedium) return "GAS STATION - MEDIUM - " + level(store->mediumLevelNo);
    if (mode == kHard) return "GAS STATION - HARD - " + level(store->hardLevelNo);
    // A mode that is neither medium nor hard, a missing one included, reads as easy.
    return "GAS STATION - EASY - " + level(store->levelNo);
}

}  // namespace game
