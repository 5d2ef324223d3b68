/*
 * Keeps a text in step with the stored coin balance: it listens for updates only while enabled, so
 * enabling also refreshes at once to catch changes made while hidden.
 */
#include "game/menus/coin_balance_text.h"

#include <string>

#include "engine/core/engine.h"
#include "game/menus/main_ui_handler.h"
#include "game/results/level_complete_reward.h"

namespace game {

void CoinBalanceText::OnEnable() {
    MainUIHandler::CoinsUpdate.Subscribe(*this, &CoinBalanceText::Refresh);
    Refresh();
}

void CoinBalanceText::OnDisable() {
    MainUIHandler::CoinsUpdate.Unsubscribe(*this, &CoinBalanceText::Refresh);
}

void CoinBalanceText::Refresh() {
    if (engine::ui::Text* label = text.Get())
        label->text = std::to_string(engine().prefs().GetInt(kCoinsKey, kStartingCoins));
}

}  // namespace game
