/*
 * Turns the car's entering and leaving of the bay into the controller's fillParkingImage flag,
 * while the fill itself advances in TrickyGameManager::FixedUpdate. Both handlers ignore objects
 * other than the player and do nothing once the level is over.
 */
#include "game/gameplay/tricky_parking_trigger_check.h"

#include "engine/core/game_object.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/level_flow.h"
#include "game/gameplay/level_log.h"
#include "game/gameplay/sound_manager.h"
#include "game/gameplay/tricky_game_manager.h"

namespace game {

void TrickyParkingTriggerCheck::OnTriggerEnter(engine::GameObject& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    TrickyGameManager& manager = *TrickyGameManager::instance;
    if (manager.LevelOver()) return;  // the level ended: the bay no longer reacts
    // Sounds on each entry while the level runs, even if the fill is already past the point of no
    // return.
    SoundManager::instance->PointCheckMusic->Play();
    if (gameObject().CompareTag(kParkingSpotTag) && manager.ParkingFillImage->fillAmount < kFillPointOfNoReturn) {
        manager.fillParkingImage = true;
        LogLevelEvent("parking fill running");
    }
}

void TrickyParkingTriggerCheck::OnTriggerExit(engine::GameObject& other) {
    if (!other.CompareTag(kPlayerTag) || !gameObject().CompareTag(kParkingSpotTag)) return;
    TrickyGameManager& manager = *TrickyGameManager::instance;
    if (manager.LevelOver()) return;
    // Leaving at 0.4 clears the flag; leaving at 0.7 keeps it set, so entering again has no need
    // to set it.
    if (manager.ParkingFillImage->fillAmount < kFillPointOfNoReturn) manager.fillParkingImage = false;
}

}  // namespace game
