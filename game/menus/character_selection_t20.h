#pragma once
// CharacterSelectionT20: the car screen. It binds the showroom to the car table of the progress
// store: the lock and price of the car on display, its four stat bars, selecting an open car
// (which leads on to the skin screen) and UnlockRobot, which opens the car on display and saves.
// The car models are the templates under "Shop/Characters" (showroom_models.h), template i the
// model of car i.

#include "game/menus/character_selection.h"
#include "game/progress/game_data.h"

namespace game {

// Remembered across runs; the showroom writes the car selected last.
inline constexpr const char* kSelectedTruckKey = "selectedTruck";

class CharacterSelectionT20 : public CharacterSelection {
  public:
    engine::Handle<engine::ui::Image> healthFillImage;           // sturdiness: body mass
    engine::Handle<engine::ui::Image> staminaFillImage;          // engine power
    engine::Handle<engine::ui::Image> healthRecoveryFillImage;   // brakes
    engine::Handle<engine::ui::Image> staminaRecoveryFillImage;  // tyre grip
    // "SEDAN   2 / 4" for the car on display; may be left empty.
    engine::Handle<engine::ui::Text> carNumber;

    void OnEnable() override;
    void SetUIAccording() override;
    void FillDescriptionAccording() override;
    void OnBuy() override {}
    void OnSelect() override;
    std::vector<std::shared_ptr<engine::ObjectTemplate>> LoadALLCharacters() override;

    // Opens the car on display in the saved tables (no coins are taken here) and shows it open.
    void UnlockRobot();

  private:
    CharacterModelT20 model;
};

}  // namespace game
