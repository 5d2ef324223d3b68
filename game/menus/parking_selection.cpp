/*
 * Shows the coin balance on the parking-type screen and enables the free-coins button when a
 * rewarded video is available.
 */
#include "game/menus/parking_selection.h"

#include <string>

#include "engine/core/engine.h"
#include "game/ads/tarvex_ads_helper_class.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/menus/main_ui_handler.h"
#include "game/results/level_complete_reward.h"

namespace game {

void ParkingSelection::OnEnable() {
    // Coin changes made while the screen was disabled did not reach it, so it reads the balance
    // before it subscribes.
    UpdateCoins();
    // Availability is asked for on enabling, not on each frame.
    if (TarvexAdsHelperClass::IsRewardedAvailable(engine()))
        if (engine::ui::Button* button = FreeCashButton.Get()) button->interactable = true;
    MainUIHandler::CoinsUpdate.Subscribe(*this, &ParkingSelection::UpdateCoins);
}

void ParkingSelection::OnDisable() {
    MainUIHandler::CoinsUpdate.Unsubscribe(*this, &ParkingSelection::UpdateCoins);
}

void ParkingSelection::UpdateCoins() {
    if (engine::ui::Text* text = CoinsText.Get())
        text->text = std::to_string(engine().prefs().GetInt(kCoinsKey, kStartingCoins));
}

}  // namespace game
