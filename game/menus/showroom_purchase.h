#pragma once
// ShowroomPurchase: coins buy cars and skins. The car screen's buy button opens the car on
// display, the skin screen's unlock button the skin on display, when "Coins" holds at least the
// price: the coins are written first and the car or skin table's save that follows carries both
// to disk in one go, so a crash keeps both or neither. Every coin text hears
// MainUIHandler::CoinsUpdate after a purchase. With too few coins a popup names the shortfall and
// offers the free-coins video; nothing changes.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/popup.h"
#include "game/menus/character_selection_t20.h"
#include "game/menus/skin_selection.h"

namespace game {

class ShowroomPurchase : public engine::Component {
  public:
    engine::Handle<CharacterSelectionT20> characterSelection;
    engine::Handle<SkinSelection> skinSelection;
    engine::Handle<engine::ui::Popup> tooFewCoins;

    // Handler of the car screen's buy button.
    void BuyCar();
    // Handler of the skin screen's unlock button.
    void BuySkin();

  private:
    // Takes `price` from "Coins" when they reach it (not yet saved); else shows the popup.
    bool Pay(int32_t price);
};

// The popup's message for a shortfall of `coins`.
std::string ShortfallMessage(int32_t coins);

}  // namespace game
