#pragma once
// The two gameplay scenes, built from the loaded content:
//   "GamePlay"      gas-station parking (easy, medium, hard) and multi-level parking
//   "TrickyParking" the tricky-parking list
// Each holds the progress store (so a level can start straight from the command line), the camera,
// the world dressing, every level of its lists (inactive until the controller picks one), the sound
// manager, the HUD bound to the controller's handlers, and the quality components.

#include "engine/core/scene.h"
#include "game/scenes/game_content.h"

namespace engine::input {
class InputState;
}

namespace game {

struct GameplaySceneOptions {
    const engine::input::InputState* keyboard = nullptr;  // desktop shortcuts (Esc pauses); null in tests
};

void BuildGamePlayScene(engine::Scene& scene, const GameContent& content, const GameplaySceneOptions& options);
void BuildTrickyParkingScene(engine::Scene& scene, const GameContent& content, const GameplaySceneOptions& options);

// Adds both scenes to the engine's build list (after whatever it already holds).
void AddGameplayScenes(engine::Engine& engine, const GameContent& content, const GameplaySceneOptions& options);

}  // namespace game
