#pragma once
// LoadingScreen: what the loading panel says while the gameplay scene is built: the parking type,
// the difficulty (gas station only) and the number of the level chosen, read from where the menu
// wrote them ("Parking", "Mode" and the progress store). Its spinner turns on unscaled time.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class LoadingScreen : public engine::Component {
  public:
    engine::Handle<engine::ui::Text> levelText;
    engine::Handle<engine::ui::Image> spinner;

    void OnEnable() override;
    void Update() override;

    // "GAS STATION - EASY - LEVEL 3", "TRICKY PARKING - LEVEL 1"; empty for an unknown type.
    std::string ChosenLevel() const;

  private:
    float turned_s_ = 0;
};

}  // namespace game
