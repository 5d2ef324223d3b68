/*
 * Trades coins for the car or skin on display. Both purchases run in the same order: check that
 * the item is still locked, take the price through Pay, unlock the item, then raise CoinsUpdate so
 * that listeners read the new balance. When Pay refuses, the purchase ends there with nothing
 * unlocked.
 */
#include "game/menus/showroom_purchase.h"

#include <string>

#include "engine/core/engine.h"
#include "game/menus/main_ui_handler.h"
#include "game/progress/game_data_handler.h"
#include "game/progress/game_manager_t20.h"
#include "game/results/level_complete_reward.h"

namespace game {
namespace {

GameManagerT20& Store(engine::Engine& engine) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    if (!store) throw engine::NullReference("no GameManagerT20 in the loaded scenes");
    return *store;
}

}  // namespace

std::string ShortfallMessage(int32_t coins) {
    return "You need " + std::to_string(coins) + " more coins.\nWatch a video for " +
           std::to_string(kMenuVideoCoins) + " free coins?";
}

void ShowroomPurchase::BuyCar() {
    CharacterSelectionT20& cars = *characterSelection;
    const CharacterModelT20& car = Store(engine()).GetCharacterT20(cars.currentCharacter);
    // The lock is tested first, so pressing buy on a car already open never reaches Pay and costs
    // nothing.
    if (!car.isLocked || !Pay(car.price)) return;
    cars.UnlockRobot();
    MainUIHandler::CoinsUpdate.Raise();
}

void ShowroomPurchase::BuySkin() {
    SkinSelection& skins = *skinSelection;
    GameManagerT20& store = Store(engine());
    // True here means the skin is still locked, the same reading as in SkinSelection::UpdateUI.
    if (!store.GetIfSkinBought(skins.currentSkin)) return;
    const GameDataHandler* document = GameDataHandler::Instance(engine());
    if (!document) throw engine::NullReference("no GameDataHandler in the loaded scenes");
    const CharacterModel& skin =
        document->gameData.data.characterSkinT20.at(static_cast<size_t>(store.selectedCharacter))
            .skinModel.at(static_cast<size_t>(skins.currentSkin));
    // Paid only after the lookups above, which throw on a missing document or an index out of
    // range, so such a failure takes no coins.
    if (!Pay(skin.price)) return;
    // The store is updated before the screen, whose refresh reads the lock back from it.
    store.UpdateCharacterSkin(skins.currentSkin);
    skins.UnlockSelectedSkin();
    MainUIHandler::CoinsUpdate.Raise();
}

bool ShowroomPurchase::Pay(int32_t price) {
    engine::PrefsStore& prefs = engine().prefs();
    const int32_t coins = prefs.GetInt(kCoinsKey, kStartingCoins);
    // An exact match is enough. With a price of 500 and 320 coins, the popup names a shortfall of
    // 180.
    if (coins >= price) {
        prefs.SetInt(kCoinsKey, coins - price);
        return true;
    }
    if (engine::ui::Popup* popup = tooFewCoins.Get()) {
        if (engine::ui::Text* message = popup->message.Get())
            message->text = ShortfallMessage(price - coins);
        popup->Show();
    }
    return false;
}

}  // namespace game
