/*
 * Polls the controller's fillGasImage flag each frame and compares it with isActive, the state
 * last applied. Acting only on a difference switches the first child once per change and calls
 * changeIntensity once per stop, not every frame.
 */
#include "game/gameplay/water_shower.h"

#include "engine/core/game_object.h"
#include "game/gameplay/game_manager.h"

namespace game {

void WaterShower::Update() {
    const GameManager* manager = GameManager::instance.Get();
    if (!manager) return;  // scenes without a level controller have no fuel stops
    const bool refuelling = manager->fillGasImage;
    if (refuelling && !isActive) {
        isActive = true;
        gameObject().GetChild(0).SetActive(true);
    } else if (!refuelling && isActive) {
        isActive = false;
        gameObject().GetChild(0).SetActive(false);
        if (ChangeColorIntensity* light = changeColorIntensity.Get()) light->changeIntensity();
    }
}

}  // namespace game
