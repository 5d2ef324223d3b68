#pragma once
// CoinBalanceText: a text showing "Coins", refreshed whenever it is shown and whenever the menu
// raises MainUIHandler::CoinsUpdate.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class CoinBalanceText : public engine::Component {
  public:
    engine::Handle<engine::ui::Text> text;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();
};

}  // namespace game
