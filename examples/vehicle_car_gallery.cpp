// vehicle_car_gallery: every car model from four sides, by day and by night, brake and reversing
// lamps lit, as the game draws them.
//
//   example_vehicle_car_gallery [--headless] [--out DIR] [--size 1280x720]
//
// With --out it writes <model>_day.png and <model>_night.png there (hatch, sedan, coupe, sport):
// four views in a 2 x 2 sheet — front three-quarter, rear three-quarter, side, and from above. Each
// view is a camera drawing into a picture of its own that the UI lays out. Run it under `xvfb-run
// -a -s '-screen 0 1280x720x24'`; --headless only builds the scenes and steps them.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/core/render_texture.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/basic_meshes.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/weather.h"
#include "game/scenes/scene_assets.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/weather_look.h"
#include "packages/vehicle/car_lights.h"
#include "packages/vehicle/car_model.h"

using namespace engine;

namespace {

constexpr int kViews = 4;
const std::array<const char*, kViews> kViewNames{"front", "rear", "side", "above"};
// Camera places round the car (origin under the middle of the wheelbase, nose +Z).
const std::array<glm::vec3, kViews> kViewFrom{
    glm::vec3(4.2f, 1.9f, 5.2f), glm::vec3(-4.4f, 1.8f, -5.0f), glm::vec3(7.2f, 1.0f, 0.2f),
    glm::vec3(2.6f, 7.5f, 2.2f)};
const std::array<glm::vec3, kViews> kViewAt{
    glm::vec3(0.0f, 0.6f, 0.2f), glm::vec3(0.0f, 0.6f, -0.2f), glm::vec3(0.0f, 0.65f, 0.1f),
    glm::vec3(0.0f, 0.4f, 0.0f)};

std::string ViewTexture(int view) {
    return "Gallery/View" + std::to_string(view);
}

std::shared_ptr<SkyMaterial> SkyOf(game::Weather weather) {
    const render::SceneLook look = game::LookFor(weather);
    auto sky = std::make_shared<SkyMaterial>();
    sky->top = look.sky.top;
    sky->horizon = look.sky.horizon;
    sky->bottom = look.sky.bottom;
    sky->sunDirection = -look.sun.direction;
    sky->sunColor = look.sun.colour;
    sky->sunIntensity = look.sun.intensity;
    sky->ambient = look.ambient_sky;
    sky->stars = look.sky.stars > 0;
    return sky;
}

void BuildGallery(Scene& scene, int model, bool night) {
    scene.renderSettings.skybox = SkyOf(night ? game::Weather::Night : game::Weather::Normal);
    GameObject& ground = scene.CreateObject("Ground");
    game::style::AddMesh(
        ground, "Asphalt", render::kPlaneMesh, {40, 0, 40}, {0, 0, 0},
        game::style::Paint({0.36f, 0.37f, 0.39f}));
    if (night) {
        GameObject& lamp = scene.CreateObject("Street Lamp");
        lamp.transform().localPosition = {3.5f, 5.5f, 2.0f};
        auto& light = lamp.AddComponent<Light>();
        light.range = 16;
        light.intensity = 1.5f;
        light.color = {1.0f, 0.97f, 0.9f};
    }
    GameObject& car = scene.CreateObject("Car");
    static const std::array<glm::vec3, pkg::vehicle::kCarModelCount> kPaint{
        glm::vec3(0.75f, 0.08f, 0.06f), glm::vec3(0.1f, 0.22f, 0.55f),
        glm::vec3(0.85f, 0.85f, 0.82f), glm::vec3(0.9f, 0.5f, 0.04f)};
    const auto built = pkg::vehicle::AddCarModel(
        car, model,
        pkg::vehicle::DefaultCarLook(
            pkg::vehicle::MakeCarPaint(kPaint[static_cast<std::size_t>(model)])));
    built.lights->lowLight = night;
    built.lights->braking = true;
    built.lights->reversing = true;
    built.lights->Apply();
    // A little steer on the front wheels, as a parked car often stands.
    for (int i : {0, 1})
        built.wheels[static_cast<std::size_t>(i)]->transform().localRotation =
            glm::angleAxis(glm::radians(-12.0f), glm::vec3(0, 1, 0));

    for (int v = 0; v < kViews; ++v) {
        GameObject& eye =
            scene.CreateObject(std::string("Camera ") + kViewNames[static_cast<std::size_t>(v)]);
        auto& camera = eye.AddComponent<Camera>();
        camera.targetTexture = ViewTexture(v);
        camera.fieldOfView_deg = 40;
        eye.transform().localPosition = kViewFrom[static_cast<std::size_t>(v)];
        eye.transform().LookAt(kViewAt[static_cast<std::size_t>(v)]);
    }
    // The screen's own camera sees nothing but the sheet.
    GameObject& screen = scene.CreateObject("Main Camera");
    screen.AddComponent<Camera>().depth = 1;
    screen.transform().localPosition = {0, -50, 0};

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::UiRect>();
    for (int v = 0; v < kViews; ++v) {
        GameObject& picture =
            canvas.CreateChild(std::string("View ") + kViewNames[static_cast<std::size_t>(v)]);
        auto& rect = picture.AddComponent<ui::UiRect>();
        rect.anchorMin = {static_cast<float>(v % 2) * 0.5f, static_cast<float>(v / 2) * 0.5f};
        rect.anchorMax = rect.anchorMin + glm::vec2(0.5f);
        picture.AddComponent<ui::Image>().sprite = ViewTexture(v);
    }
    GameObject& caption = canvas.CreateChild("Caption");
    caption.AddComponent<ui::UiRect>().Place({0.5f, 1}, {0.5f, 1}, {0, -8}, {900, 36});
    auto& text = caption.AddComponent<ui::Text>();
    text.text = pkg::vehicle::CarModel(model).name + (night ? " by night" : " by day") +
                ": brake and reversing lamps on";
    text.fontSize = 22;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Every car model from four sides, day and night"};
    bool headless = false;
    std::string out;
    std::string size = "1280x720";
    app.add_flag("--headless", headless, "No window, nothing drawn");
    app.add_option("--out", out, "Folder for the pictures");
    app.add_option("--size", size, "Window size WxH");
    CLI11_PARSE(app, argc, argv);

    // ---- Init: a hidden window (the pictures are the output), the engine with UI and drawing.
    platform::PlatformDef def;
    def.window.title = "Car gallery";
    def.window.headless = headless;
    def.window.hidden = true;
    def.window.vsync = false;
    std::sscanf(size.c_str(), "%dx%d", &def.window.size_px.x, &def.window.size_px.y);
    def.render_resolution = def.window.size_px;
    platform::Platform platform(def);

    Engine engine;
    auto& ui = engine.AddSystem(std::make_unique<ui::UiSystem>());
    ui.SetScreenSize(glm::vec2(platform.WindowSize()));
    auto& drawing =
        engine.AddSystem(std::make_unique<render::SceneRenderSystem>(platform.GetRenderer(), &ui));
    engine.AddSystem(std::make_unique<platform::PresentSystem>(platform));
    game::RegisterSceneAssets(drawing);
    const glm::ivec2 view_px = platform.WindowSize() / 2;
    for (int v = 0; v < kViews; ++v)
        engine.resources().Register(ViewTexture(v),
                                    std::make_shared<RenderTexture>(RenderTexture{view_px}));

    int model = 0;
    bool night = false;
    engine.AddSceneToBuild("Gallery", [&](Scene& scene) { BuildGallery(scene, model, night); });
    if (!out.empty()) std::filesystem::create_directories(out);

    // ---- Loop: each sheet is one car in one light, drawn for a few frames of a fixed clock.
    for (model = 0; model < pkg::vehicle::kCarModelCount; ++model) {
        for (night = false;; night = true) {
            engine.LoadSceneNow("Gallery");
            for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
            std::string name = pkg::vehicle::CarModel(model).name;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (!out.empty() && !platform.IsHeadless())
                platform.SaveScreenshot(std::filesystem::path(out) /
                                        (name + (night ? "_night.png" : "_day.png")));
            if (night) break;
        }
    }
    engine.Shutdown();
    return 0;
}
