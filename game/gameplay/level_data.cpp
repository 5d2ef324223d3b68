/*
 * Retargets the player camera on each enable; when none is found, nothing happens.
 */
#include "game/gameplay/level_data.h"

#include "engine/core/engine.h"
#include "packages/vehicle/player_camera.h"

namespace game {

void LevelData::OnEnable() {
    if (auto* camera = engine().FindObjectOfType<pkg::vehicle::PlayerCamera>())
        camera->SetPlayerCar(LevelVehicle.Get());
}

}  // namespace game
