#pragma once
// ParkingSelection: the parking-type screen's own part. While shown it keeps its coin balance
// current (it listens to MainUIHandler::CoinsUpdate) and makes the free-coins button usable once a
// rewarded video can be shown. The button is laid out not interactable, so a player never taps a
// video that isn't there; nothing here takes it away again.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"

namespace game {

class ParkingSelection : public engine::Component {
  public:
    engine::Handle<engine::ui::Button> FreeCashButton;
    engine::Handle<engine::ui::Text> CoinsText;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void UpdateCoins();
};

}  // namespace game
