/*
 * Assembles the game on an engine in two steps, systems and then scenes, which MakeHeadlessGame
 * runs in that order on an engine it creates and hands to the caller.
 */
#include "game/tools/game_systems.h"

#include "engine/physics/physics_system.h"
#include "engine/ui/ui_system.h"
#include "game/menus/settings/settings_system.h"
#include "game/progress/running_version.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/scenes/menu_scene.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/vehicle_settings.h"

namespace game {

// Input and UI are given the same `input` state. The returned UiSystem belongs to the engine; the
// reference is only for reaching it.
engine::ui::UiSystem& AddSimulationSystems(engine::Engine& engine, const engine::input::InputState* input) {
    engine.AddSystem(std::make_unique<pkg::input::VirtualInputSystem>(input)).input().RegisterStandardControls();
    engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
    engine.AddSystem(std::make_unique<pkg::vehicle::VehicleSettings>());
    engine.AddSystem(std::make_unique<settings::SettingsSystem>());
    return engine.AddSystem(std::make_unique<engine::ui::UiSystem>(input));
}

// One keyboard pointer from `def` goes to both the menu and the gameplay scenes.
void AddGameScenes(engine::Engine& engine, const GameContent& content, const GameScenesDef& def) {
    AddStartupScenes(engine, content, def.startup);
    MenuSceneOptions menu;
    menu.keyboard = def.keyboard;
    AddMenuScene(engine, content, menu);
    GameplaySceneOptions gameplay;
    gameplay.keyboard = def.keyboard;
    AddGameplayScenes(engine, content, gameplay);
}

std::unique_ptr<engine::Engine> MakeHeadlessGame(const GameContent& content, const std::filesystem::path& dataDir,
                                                 const engine::input::InputState* input,
                                                 const StartupSceneOptions& startup) {
    engine::EngineDef def;
    def.dataDir = dataDir;
    // About 30 fixed steps a second (1 / 0.0334 = 29.9).
    def.time.fixedDeltaTime = 0.0334f;
    // The version comes from the content folder, not from `dataDir`.
    def.applicationVersion = RunningVersionOf(content.dir);
    auto engine = std::make_unique<engine::Engine>(def);
    AddSimulationSystems(*engine, input);
    AddGameScenes(*engine, content, {.startup = startup, .keyboard = nullptr});
    return engine;
}

}  // namespace game
