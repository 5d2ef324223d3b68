#pragma once
// SkinSelection: the skin screen. It shows the model of the car selected on the car screen, steps
// through that car's skins with wrap-around, paints the model's body material with the skin on
// display (the material itself, so every car sharing it shows the paint) and offers the select
// button for an open skin, the unlock button (with its price) for a locked one.
//
// Leaving the screen with a locked skin on display paints the car back with the skin selected
// last for it in this run, or skin 0: a skin that isn't paid for doesn't drive in the levels.

#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "game/menus/character_selection_t20.h"
#include "game/progress/game_data.h"

namespace game {

class SkinSelection : public engine::Component {
  public:
    std::vector<engine::Handle<engine::GameObject>> obj;
    engine::Handle<engine::GameObject> selectButton;
    engine::Handle<engine::GameObject> unlockButton;
    int32_t totalSkins = 5;  // not read: the count comes from the progress store
    int32_t currentSkin = 0;
    engine::Handle<engine::GameObject> locked;
    engine::Handle<engine::ui::Image> powerFiller, handlingFiller, speedFiller;  // not read
    std::vector<glm::vec4> allMat;                                               // not read
    engine::Handle<CharacterSelectionT20> characterSelectionT20;
    engine::Handle<engine::GameObject> levelSelectionPanel, SkinSelectionPanel;  // not read
    CharacterModel characterSkinT20;                                             // not read
    // The skin's price on the unlock button, and the skin's name; either may be left empty.
    engine::Handle<engine::ui::Text> unlockPrice;
    engine::Handle<engine::ui::Text> skinName;

    void OnEnable() override;
    void OnDisable() override;

    void NextButton();
    void PreviousButton();
    // Shows skin `color` (an index into the selected car's skins).
    void ChangeColorWithButtons(int32_t color);
    void OnSelect();
    void UnlockSelectedSkin();
    void UpdateUI();

    // The car being dressed.
    int32_t dressedCar() const { return currentCharactr; }

  private:
    void SetButtons(bool val);
    void TurnSkinPanel(int32_t i);
    // Paints the dressed car's body material with skin `skin`.
    void Paint(int32_t skin);

    int32_t currentCharactr = 0;
    CharacterModelT20 characterModelT20;  // not read
};

}  // namespace game
