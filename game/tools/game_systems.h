#pragma once
// The game's simulation systems and its start-up scene, shared by the executable and by headless
// runs (tests, benchmarks). Add them after the platform's input system and before drawing:
//   virtual controls, physics, the vehicle package (its cars follow each physics step), the UI.

#include <memory>

#include "engine/core/engine.h"
#include "game/scenes/game_content.h"
#include "game/scenes/startup_scenes.h"

namespace engine::input {
class InputState;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// `input` may be null (no hardware: on-screen controls and the autopilot only). Returns the UI system.
engine::ui::UiSystem& AddSimulationSystems(engine::Engine& engine, const engine::input::InputState* input);

// The build list of a run: the start-up and splash scenes (indices 0 and 1), "MainMenu", "GamePlay",
// "TrickyParking".
struct GameScenesDef {
    StartupSceneOptions startup;
    const engine::input::InputState* keyboard = nullptr;  // desktop shortcuts; null in tests
};
void AddGameScenes(engine::Engine& engine, const GameContent& content, const GameScenesDef& def);

// An engine with the simulation systems and the game's build list, no window and no sound, its
// store in `dataDir` (empty: in memory), running the version of `content`'s tables.
// `input`: the keys and pointers the game's controls read (none when null).
std::unique_ptr<engine::Engine> MakeHeadlessGame(const GameContent& content, const std::filesystem::path& dataDir,
                                                 const engine::input::InputState* input = nullptr,
                                                 const StartupSceneOptions& startup = {});

}  // namespace game
