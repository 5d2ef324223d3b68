/*
 * Keeps the difficulty screen's coin text and lock markers in step with the stored progress.
 * Enabling it refreshes the coins, subscribes to coin changes and runs both unlock checks;
 * disabling it ends the subscription.
 */
#include "game/menus/mode_selection.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/menus/main_ui_handler.h"
#include "game/progress/game_manager_t20.h"
#include "game/results/level_complete_reward.h"

namespace game {
namespace {

// A zero-based index: 4 is the fifth level.
constexpr int32_t kFifthLevel = 4;

GameManagerT20& Store(engine::Engine& engine) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    if (!store)
        throw std::logic_error("the difficulty screen needs the progress store in its scene");
    return *store;
}

}  // namespace

void ModeSelection::OnEnable() {
    UpdateCoins();
    MainUIHandler::CoinsUpdate.Subscribe(*this, &ModeSelection::UpdateCoins);
    engine().prefs().SetInt(kOpenModeSelectionKey, 0);
    UnlockMediumMode();
    UnlockHardMode();
}

void ModeSelection::OnDisable() {
    MainUIHandler::CoinsUpdate.Unsubscribe(*this, &ModeSelection::UpdateCoins);
}

void ModeSelection::UpdateCoins() {
    if (engine::ui::Text* text = CoinsText.Get())
        text->text = std::to_string(engine().prefs().GetInt(kCoinsKey, kStartingCoins));
}

void ModeSelection::UnlockMediumMode() {
    Unlock(MediumMode.Get(), kMediumModeKey, Store(engine()).GetLevel(kFifthLevel).locked);
}

void ModeSelection::UnlockHardMode() {
    Unlock(HardMode.Get(), kHardModeKey, Store(engine()).GetMediumLevel(kFifthLevel).locked);
}

void ModeSelection::Unlock(engine::GameObject* button, const char* key,
                           bool fifthLevelBelowLocked) {
    engine::PrefsStore& prefs = engine().prefs();
    // Leaves only when both conditions say closed. If the level is unlocked the key becomes 1
    // below, and from then on the key alone gets past this line, even with the level locked again.
    if (fifthLevelBelowLocked && prefs.GetInt(key, 0) != 1) return;
    if (button)
        if (engine::GameObject* marker = button->Find(kLockMarkerPath)) marker->SetActive(false);
    // Latched even when the button or its marker is missing, so the unlock does not depend on the
    // layout.
    prefs.SetInt(key, 1);
}

}  // namespace game
