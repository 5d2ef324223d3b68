// levels_place_gallery: each kind of place the game has — the gas station at its three
// difficulties, the multi-level garage and a tricky lot — drawn as a player sees it, from the chase
// camera behind the car at the start, and from above; the gas station again by night and in rain.
//
//   example_levels_place_gallery [--headless] [--out DIR] [--size 1280x720] [--content DIR]
//                                [--only PLACE]
//
// Each level is driven a little way by the autopilot, on a fixed clock, so every run draws the same
// pictures. With --out it writes <place>_chase.png and <place>_above.png there (easy, medium, hard,
// garage, tricky, night, rain), the HUD hidden. Run it under `xvfb-run -a -s '-screen 0
// 1280x720x24'`;
// --headless only builds the levels and steps them.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/content_paths.h"
#include "game/progress/running_version.h"
#include "game/scenes/game_content.h"
#include "game/scenes/scene_assets.h"
#include "game/tools/game_systems.h"
#include "game/tools/level_runner.h"
#include "game/tools/play_request.h"

using namespace engine;

namespace {

struct Place {
    const char* name;
    game::PlayRequest level;
    int driveFrames;  // the autopilot drives this long first (the garage's car starts outside)
};

const std::array<Place, 7> kPlaces{{
    {"easy", {game::LevelListKind::Easy, 0}, 45},
    {"medium", {game::LevelListKind::Medium, 2}, 45},
    {"hard", {game::LevelListKind::Hard, 0}, 45},
    {"garage", {game::LevelListKind::Multi, 0}, 210},
    {"tricky", {game::LevelListKind::Tricky, 1}, 45},
    {"night", {game::LevelListKind::Easy, 5}, 45},
    {"rain", {game::LevelListKind::Easy, 2}, 45},
}};

// The HUD and dialogs stay out of the pictures: only the place is shown.
void HideCanvases(Engine& engine) {
    for (ui::Canvas* canvas : engine.FindObjectsOfType<ui::Canvas>())
        canvas->gameObject().SetActive(false);
}

// A camera over the level's ground, a little to the south, looking down at its middle so the
// whole lot and its edges are in view.
void LookFromAbove(Engine& engine, const game::GroundRecord& ground) {
    Scene* scene = engine.activeScene();
    if (!scene) return;
    GameObject& eye = scene->CreateObject("Above Camera");
    auto& camera = eye.AddComponent<Camera>();
    camera.depth = 100;
    camera.fieldOfView_deg = 50;
    const float reach = std::max(ground.size.x, ground.size.y) * 0.5f + 14.0f;
    const float height = reach / std::tan(glm::radians(25.0f));
    const glm::vec3 middle{ground.center.x, 0, ground.center.y};
    eye.transform().localPosition = middle + glm::vec3(0, height * 0.85f, -height * 0.45f);
    eye.transform().LookAt(middle);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Each kind of place from the chase camera and from above"};
    bool headless = false;
    std::string out;
    std::string size = "1280x720";
    std::string contentDir = game::DefaultContentDir().string();
    std::string only;
    app.add_flag("--headless", headless, "No window, nothing drawn");
    app.add_option("--out", out, "Folder for the pictures");
    app.add_option("--size", size, "Window size WxH");
    app.add_option("--content", contentDir, "The game's content folder");
    app.add_option("--only", only,
                   "Just this place (easy, medium, hard, garage, tricky, night, rain)");
    CLI11_PARSE(app, argc, argv);

    // ---- Init: a hidden window (the pictures are the output), the game's systems and scenes.
    platform::PlatformDef def;
    def.window.title = "Place gallery";
    def.window.headless = headless;
    def.window.hidden = true;
    def.window.vsync = false;
    std::sscanf(size.c_str(), "%dx%d", &def.window.size_px.x, &def.window.size_px.y);
    def.render_resolution = def.window.size_px;
    platform::Platform platform(def);

    const game::GameContent content = game::LoadGameContent(contentDir);
    EngineDef engineDef;
    engineDef.time.fixedDeltaTime = 1.0f / 30;
    engineDef.applicationVersion = game::RunningVersionOf(content.dir);
    Engine engine(engineDef);
    auto& ui = game::AddSimulationSystems(engine, nullptr);
    ui.SetScreenSize(glm::vec2(platform.WindowSize()));
    auto& drawing =
        engine.AddSystem(std::make_unique<render::SceneRenderSystem>(platform.GetRenderer(), &ui));
    engine.AddSystem(std::make_unique<platform::PresentSystem>(platform));
    game::RegisterSceneAssets(drawing);
    game::AddGameScenes(engine, content, {});
    engine.LoadSceneNow(game::kStartupScene);
    game::OpenProgressStore(engine, content.tables);
    if (!out.empty()) std::filesystem::create_directories(out);

    // ---- Loop: each place is started as the command line starts a level, left to settle, then
    // pictured from behind the car and from above.
    int written = 0;
    for (const Place& place : kPlaces) {
        if (!only.empty() && only != place.name) continue;
        game::PrepareLevelStart(engine, place.level);
        engine.LoadSceneNow(game::SceneFor(place.level.list));
        game::LevelRunner pilot(engine, place.level, {});
        for (int i = 0; i < place.driveFrames && !pilot.done(); ++i) {
            engine.Frame(1.0 / 30);
            pilot.AfterFrame();
        }
        HideCanvases(engine);
        const bool save = !out.empty() && !platform.IsHeadless();
        const std::filesystem::path folder(out);
        engine.Frame(1.0 / 30);
        if (save && platform.SaveScreenshot(folder / (std::string(place.name) + "_chase.png")))
            ++written;
        const auto& plan = content.Slot(place.level.list, place.level.index).plan;
        if (plan) LookFromAbove(engine, plan->ground);
        for (int i = 0; i < 2; ++i) engine.Frame(1.0 / 30);
        if (save && platform.SaveScreenshot(folder / (std::string(place.name) + "_above.png")))
            ++written;
    }
    engine.Shutdown();
    std::printf("place gallery: %d pictures written\n", written);
    return 0;
}
