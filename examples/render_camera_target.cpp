// render_camera_target: a second camera draws a car on a turntable into a picture that the UI
// shows beside the main view of a small yard.
//
//   example_render_camera_target [--headless] [--frames N] [--screenshot out.png] [--size 1280x720]
//
// The picture is a RenderTexture resource ("Showroom/CarView", 512x512); the turntable camera names
// it as its targetTexture and an Image names it as its sprite. The renderer draws that camera
// first, and only while the image is visible: --hide-view switches the image off and the camera
// with it. Run it under `xvfb-run -a -s '-screen 0 1280x720x24'` for pictures; --headless only
// builds and steps.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/core/render_texture.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/basic_meshes.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "packages/vehicle/car_model.h"

using namespace engine;

namespace {

constexpr char kCarView[] = "Showroom/CarView";
const glm::vec3 kShowroom{200.0f, 0.0f, 0.0f};  // far from the yard: only the picture shows it

// Turns its object about +Y at a steady rate.
class Turntable : public Component {
  public:
    float speed_deg_s = 40.0f;
    void Update() override {
        transform().localRotation =
            glm::angleAxis(glm::radians(speed_deg_s * engine().time().deltaTime()),
                           glm::vec3(0, 1, 0)) *
            transform().localRotation;
    }
};

std::shared_ptr<Material> Paint(glm::vec3 colour) {
    auto m = std::make_shared<Material>();
    m->color = glm::vec4(colour, 1.0f);
    return m;
}

GameObject& AddMesh(GameObject& parent, const char* mesh, glm::vec3 size, glm::vec3 at,
                    std::shared_ptr<Material> material) {
    GameObject& o = parent.CreateChild("Mesh");
    o.transform().localPosition = at;
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.size = size;
    r.SetSharedMaterial(std::move(material));
    r.castShadows = true;
    return o;
}

void BuildYard(Scene& scene) {
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<Camera>().fieldOfView_deg = 55;
    camera.transform().localPosition = {-6, 5, -10};
    camera.transform().LookAt({-2.5f, 0.5f, 2});
    GameObject& yard = scene.CreateObject("Yard");
    AddMesh(yard, render::kPlaneMesh, {60, 0, 60}, {0, 0, 0}, Paint({0.45f, 0.47f, 0.5f}));
    for (int i = 0; i < 5; ++i) {
        const float x = -4.0f + 2.2f * static_cast<float>(i);
        AddMesh(yard, render::kBoxMesh, {1.2f, 1.2f, 1.2f}, {x, 0.6f, 4},
                Paint({0.8f, 0.5f + 0.1f * i, 0.2f}));
        AddMesh(yard, render::kConeMesh, {0.4f, 0.7f, 0.4f}, {x + 1.1f, 0.35f, 1},
                Paint({1.0f, 0.45f, 0.05f}));
    }
}

void BuildShowroom(Scene& scene) {
    GameObject& room = scene.CreateObject("Showroom");
    room.transform().localPosition = kShowroom;
    AddMesh(room, render::kPlaneMesh, {30, 0, 30}, {0, 0, 0}, Paint({0.2f, 0.22f, 0.26f}));
    AddMesh(room, render::kCylinderMesh, {6, 0.1f, 6}, {0, 0.05f, 0}, Paint({0.5f, 0.52f, 0.56f}));
    GameObject& car = room.CreateChild("Car");
    car.transform().localPosition = {0, 0.1f, 0};
    car.AddComponent<Turntable>();
    pkg::vehicle::AddCarModel(
        car, 0, pkg::vehicle::DefaultCarLook(pkg::vehicle::MakeCarPaint({0.85f, 0.1f, 0.12f})));
    GameObject& lamp = room.CreateChild("Lamp");
    lamp.transform().localPosition = {3, 5, -3};
    lamp.AddComponent<Light>().range = 15;

    GameObject& camera = room.CreateChild("Turntable Camera");
    auto& view = camera.AddComponent<Camera>();
    view.targetTexture = kCarView;
    view.fieldOfView_deg = 40;
    camera.transform().localPosition = {4.5f, 2.6f, -5.5f};
    camera.transform().LookAt(kShowroom + glm::vec3(0, 0.7f, 0));
}

// A framed panel on the right showing the turntable picture, with a caption.
ui::Image& BuildPanel(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::UiRect>();
    GameObject& frame = canvas.CreateChild("Frame");
    frame.AddComponent<ui::UiRect>().Place({1, 0}, {1, 0}, {-30, 30}, {420, 470});
    frame.AddComponent<ui::Image>().color = {0.05f, 0.06f, 0.08f, 0.85f};
    GameObject& picture = frame.CreateChild("Picture");
    picture.AddComponent<ui::UiRect>().Place({0.5f, 0}, {0.5f, 0}, {0, 10}, {400, 400});
    auto& image = picture.AddComponent<ui::Image>();
    image.sprite = kCarView;
    GameObject& caption = frame.CreateChild("Caption");
    caption.AddComponent<ui::UiRect>().Place({0.5f, 1}, {0.5f, 1}, {0, -10}, {400, 40});
    auto& text = caption.AddComponent<ui::Text>();
    text.text = "Turntable camera, 512 x 512";
    text.fontSize = 24;
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A camera drawing into a picture the UI shows"};
    bool headless = false;
    bool hideView = false;
    int frames = 120;
    std::string screenshot;
    std::string size = "1280x720";
    app.add_flag("--headless", headless, "No window, nothing drawn");
    app.add_flag("--hide-view", hideView, "Switch the picture off (its camera stops drawing)");
    app.add_option("--frames", frames, "Frames to run");
    app.add_option("--screenshot", screenshot, "PNG written after the last frame");
    app.add_option("--size", size, "Window size WxH");
    CLI11_PARSE(app, argc, argv);

    // ---- Init: a window, the engine with UI and drawing, the picture as a resource, the scene.
    platform::PlatformDef def;
    def.window.title = "Camera into a picture";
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
    pkg::vehicle::RegisterCarModels(drawing.meshes());
    engine.AddSystem(std::make_unique<platform::PresentSystem>(platform));
    engine.resources().Register(kCarView,
                                std::make_shared<RenderTexture>(RenderTexture{{512, 512}}));
    ui::Image* picture = nullptr;
    engine.AddSceneToBuild("Yard", [&](Scene& scene) {
        BuildYard(scene);
        BuildShowroom(scene);
        picture = &BuildPanel(scene);
    });
    engine.LoadSceneNow("Yard");
    picture->gameObject().SetActive(!hideView);

    // ---- Loop: a fixed 1/60 s clock, so every run draws the same pictures.
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(1.0 / 60);

    const render::RenderStats& stats = platform.GetRenderer().Stats();
    log::Info("example", std::to_string(drawing.targetViews().size()) +
                             " camera(s) drew into pictures; " + std::to_string(stats.draw_calls) +
                             " draw calls in the last frame");
    // ---- De-init: the screenshot first, then the engine tears the scene down before the window
    // goes.
    const bool saved =
        screenshot.empty() || platform.IsHeadless() || platform.SaveScreenshot(screenshot);
    engine.Shutdown();
    return saved ? 0 : 1;
}
