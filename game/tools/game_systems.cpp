#include "game/tools/game_systems.h"

#include "engine/physics/physics_system.h"
#include "engine/ui/ui_system.h"
#include "game/ads/advert_objects.h"
#include "game/menus/settings/settings_system.h"
#include "game/performance/low_memory.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/progress_store_object.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/vehicle_settings.h"

namespace game {

engine::ui::UiSystem& AddSimulationSystems(engine::Engine& engine, const engine::input::InputState* input) {
    engine.AddSystem(std::make_unique<pkg::input::VirtualInputSystem>(input)).input().RegisterStandardControls();
    engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
    engine.AddSystem(std::make_unique<pkg::vehicle::VehicleSettings>());
    engine.AddSystem(std::make_unique<settings::SettingsSystem>());
    return engine.AddSystem(std::make_unique<engine::ui::UiSystem>(input));
}

void AddStartScene(engine::Engine& engine, const GameContent& content) {
    const GameData* tables = &content.tables;
    engine.AddSceneToBuild("Start", [tables](engine::Scene& s) {
        AddAdvertObjects(s);
        AddProgressStore(s, *tables);
        s.CreateObject("LowMemory").AddComponent<LowMemory>();
    });
}

std::unique_ptr<engine::Engine> MakeHeadlessGame(const GameContent& content, const std::filesystem::path& dataDir,
                                                 const engine::input::InputState* input) {
    engine::EngineDef def;
    def.dataDir = dataDir;
    def.time.fixedDeltaTime = 0.0334f;
    auto engine = std::make_unique<engine::Engine>(def);
    AddSimulationSystems(*engine, input);
    AddStartScene(*engine, content);
    AddMenuScene(*engine, content, {});
    AddGameplayScenes(*engine, content, {});
    return engine;
}

}  // namespace game
