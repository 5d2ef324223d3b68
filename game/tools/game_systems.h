#pragma once
// The game's simulation systems and its start-up scene, shared by the executable and by headless
// runs (tests, benchmarks). Add them after the platform's input system and before drawing:
//   virtual controls, physics, the vehicle package (its cars follow each physics step), the UI.

#include <memory>

#include "engine/core/engine.h"
#include "game/scenes/game_content.h"

namespace engine::input {
class InputState;
}
namespace engine::ui {
class UiSystem;
}

namespace game {

// `input` may be null (no hardware: on-screen controls and the autopilot only). Returns the UI system.
engine::ui::UiSystem& AddSimulationSystems(engine::Engine& engine, const engine::input::InputState* input);

// Build index 0, "Start": what lives for the whole run (the progress store, the low-memory watch).
void AddStartScene(engine::Engine& engine, const GameContent& content);

// An engine with the simulation systems, the start-up scene and both gameplay scenes, no window and
// no sound, its store in `dataDir` (empty: in memory).
// `input`: the keys and pointers the game's controls read (none when null).
std::unique_ptr<engine::Engine> MakeHeadlessGame(const GameContent& content, const std::filesystem::path& dataDir,
                                                 const engine::input::InputState* input = nullptr);

}  // namespace game
