// hud_preview: the gameplay HUD over a small lot with a car, drawn by the scene renderer, with each
// dialog shown in turn. Writes hud_play.png, hud_wheel.png (the steering wheel in place of the
// arrows), hud_complete.png, hud_fail.png, hud_refuel.png,
// hud_newmode.png and hud_pause.png into --out; taps reach the HUD through the UI system as a
// finger's would.
//
//   example_hud_preview [--headless] [--out DIR] [--size 1280x720]
//
// Run it under `xvfb-run -a -s '-screen 0 1280x720x24'` for pictures; --headless only builds and
// steps.

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/trigonometric.hpp>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/basic_meshes.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/menus/settings/settings_keys.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/scene_style.h"
#include "packages/vehicle/car_model.h"

using namespace engine;
using engine::render::kConeMesh;
using engine::render::kPlaneMesh;
using game::style::AddMesh;
using game::style::Glow;
using game::style::Paint;

namespace {

constexpr double kFrame_s = 1.0 / 60;

// Asphalt with a row of painted bays, a green target bay and a car heading for it.
void BuildLot(Scene& scene) {
    GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<Camera>().fieldOfView_deg = 55;
    camera.transform().localPosition = {-3.5f, 5.0f, -9.0f};
    camera.transform().LookAt({0.5f, 0.6f, 3.0f});

    GameObject& lot = scene.CreateObject("Lot");
    AddMesh(lot, "Grass", kPlaneMesh, {200, 0, 200}, {0, -0.02f, 0},
            Paint({0.35f, 0.55f, 0.25f}, game::style::kGrass, {40, 40}));
    AddMesh(lot, "Asphalt", kPlaneMesh, {40, 0, 40}, {0, 0, 6},
            Paint({0.7f, 0.7f, 0.72f}, game::style::kAsphalt, {8, 8}));
    for (int i = 0; i < 7; ++i) {
        const float x = -9.0f + 3.0f * static_cast<float>(i);
        AddMesh(lot, "BayLine", kPlaneMesh, {0.12f, 0, 5.0f}, {x, 0.01f, 14.0f},
                Glow({0.95f, 0.95f, 0.95f}));
    }
    AddMesh(lot, "TargetBay", kPlaneMesh, {2.8f, 0, 4.8f}, {1.5f, 0.012f, 14.0f},
            Glow({0.2f, 0.9f, 0.3f}, 0.45f));
    for (int i = 0; i < 4; ++i)
        AddMesh(lot, "Cone", kConeMesh, {0.35f, 0.6f, 0.35f},
                {-4.0f + 0.9f * static_cast<float>(i), 0.3f, 7.0f}, Paint({1.0f, 0.45f, 0.05f}),
                true);

    GameObject& car = scene.CreateObject("Car");
    car.transform().localPosition = {0.5f, 0, 2.0f};
    car.transform().localRotation = game::style::Yaw(12);
    pkg::vehicle::AddCarModel(
        car, 0, pkg::vehicle::DefaultCarLook(pkg::vehicle::MakeCarPaint({0.1f, 0.55f, 0.95f})));

    GameObject& lamp = scene.CreateObject("Lamp");
    lamp.transform().localPosition = {4, 6, 10};
    lamp.AddComponent<Light>().range = 20;
}

void Run(Engine& engine, double seconds) {
    for (double t = 0; t < seconds; t += kFrame_s) engine.Frame(kFrame_s);
}

// A tap at the middle of `object`, as the platform would report a finger.
void Tap(Engine& engine, ui::UiSystem& ui, const GameObject& object) {
    const glm::vec2 at = ui.RectOf(engine, object).center();
    ui.InjectPointerDown(engine, 1, at);
    ui.InjectPointerUp(engine, 1, at);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the gameplay HUD and its dialogs"};
    bool headless = false;
    std::string out = ".";
    std::string size = "1280x720";
    app.add_flag("--headless", headless, "No window, nothing drawn");
    app.add_option("--out", out, "Folder for the pictures");
    app.add_option("--size", size, "Window size WxH");
    CLI11_PARSE(app, argc, argv);

    // Init: a window (hidden: the pictures are the output), the engine with UI and drawing.
    platform::PlatformDef def;
    def.window.title = "HUD preview";
    def.window.headless = headless;
    def.window.hidden = true;
    def.window.vsync = false;
    std::sscanf(size.c_str(), "%dx%d", &def.window.size_px.x, &def.window.size_px.y);
    def.render_resolution = def.window.size_px;
    platform::Platform platform(def);

    Engine engine;
    auto& ui = engine.AddSystem(std::make_unique<ui::UiSystem>());
    ui.SetScreenSize(glm::vec2(platform.WindowSize()));
    auto& drawing = engine.AddSystem(std::make_unique<render::SceneRenderSystem>(platform.GetRenderer(), &ui));
    engine.AddSystem(std::make_unique<platform::PresentSystem>(platform));
    pkg::vehicle::RegisterCarModels(drawing.meshes());
    drawing.AddTexture(game::style::kRing, render::MakeRing(256, 0.26f), {false, true, true});
    drawing.AddTexture(game::style::kAsphalt, render::MakeAsphalt(256, 3));
    drawing.AddTexture(game::style::kGrass, render::MakeChecker(64, 8, {86, 140, 64, 255}, {80, 132, 60, 255}));

    game::HudActions actions;
    auto say = [](const char* what) { return [what] { log::Info("hud_preview", what); }; };
    actions.next = say("next");
    actions.restart = say("restart");
    actions.menu = say("menu");
    actions.modeSelection = say("choose mode");
    actions.pause = [&engine] { engine.time().SetTimeScale(0); };
    actions.resume = [&engine] { engine.time().SetTimeScale(1); };
    actions.rate = say("rate");
    actions.resetCar = say("reset car");
    actions.switchCamera = say("switch camera");
    actions.toggleMusic = say("music");
    actions.playNewMode = say("play new mode");
    actions.selectGear = [](pkg::vehicle::Gear gear) { log::Info("hud_preview", "gear " + std::to_string(int(gear))); };

    // The touch controls out from the start, as a phone shows them (on a desktop they wait for a
    // first touch).
    engine.prefs().SetInt(game::settings::kOnScreenControlsKey, 1);
    game::HudRefs hud;
    engine.AddSceneToBuild("Preview", [&](Scene& scene) {
        BuildLot(scene);
        hud = game::BuildGameplayHud(scene, actions, {});
    });
    engine.LoadSceneNow("Preview");

    // What a level in progress would have written.
    hud.timerText->text = "38";
    hud.LevelObjectiveText->text = "Drive into the green box and stay there until the bar fills.";
    hud.hintText->text = "Steer with the arrows, press GAS to drive";
    hud.warningLabel->text = "PASS THE CHECKPOINTS FIRST";
    hud.ParkingFill->SetActive(true);
    hud.ParkingFillImage->fillAmount = 0.37f;
    hud.speedText->text = "12";

    const std::filesystem::path dir = out;
    auto shot = [&](const char* name) {
        if (!platform.IsHeadless()) platform.SaveScreenshot(dir / name);
    };

    // Loop: each picture is a few steady frames of one HUD state.
    Run(engine, 0.5);
    shot("hud_play.png");

    // The steering wheel in place of the arrows, a finger turning it a third of the way right.
    engine.prefs().SetInt(game::settings::kSteeringControlKey, 1);
    Run(engine, 0.1);
    const glm::vec2 wheel = ui.RectOf(engine, *hud.controls.steeringWheel).center();
    const float grip = ui.RectOf(engine, *hud.controls.steeringWheel).size().y * 0.4f;
    ui.InjectPointerDown(engine, 2, wheel + glm::vec2(0, -grip));

    for (float deg = 5; deg <= 40; deg += 5)
        ui.InjectPointerMove(
            engine, 2,
            wheel + grip * glm::vec2(std::sin(glm::radians(deg)), -std::cos(glm::radians(deg))));
    Run(engine, 0.2);
    shot("hud_wheel.png");
    ui.InjectPointerUp(engine, 2, wheel);
    engine.prefs().SetInt(game::settings::kSteeringControlKey, 0);
    Run(engine, 0.3);

    hud.warningLabel->text.clear();
    hud.hintText->text.clear();
    hud.ParkingFill->SetActive(false);
    hud.LevelCompleteDialog->SetActive(true);
    Run(engine, 3.2);  // past the buttons' and the reward panel's cues
    shot("hud_complete.png");
    hud.LevelCompleteDialog->SetActive(false);

    hud.LevelFailDialog->SetActive(true);
    hud.timerText->text = "0";
    Run(engine, 0.2);
    shot("hud_fail.png");
    hud.LevelFailDialog->SetActive(false);

    hud.timerText->text = "31";
    hud.FinalParkingDialog->SetActive(true);
    Run(engine, 0.2);
    shot("hud_refuel.png");
    hud.FinalParkingDialog->SetActive(false);

    hud.NewModeUnlockedText->text = "YAHOO!\n\nMedium Mode Unlocked";
    hud.NewModeUnlockedPanel->SetActive(true);
    Run(engine, 0.2);
    shot("hud_newmode.png");
    hud.NewModeUnlockedPanel->SetActive(false);

    hud.timerText->text = "24";
    Tap(engine, ui, hud.buttons.pause->gameObject());
    Run(engine, 0.2);
    shot("hud_pause.png");

    // De-init: the engine tears the scene down before the platform closes the window.
    engine.Shutdown();
    return 0;
}
