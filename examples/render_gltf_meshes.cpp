// render_gltf_meshes: a yard of meshes by path: procedural shapes from the basic set, a car from
// the vehicle kit, and sign posts loaded from content/models/sign_post.gltf (two submeshes, each
// with its own material). Halfway through, the signs' shared board material switches its glow off
// and the crates' shared paint gets a new picture: every renderer using either material shows the
// change.
//
//   example_render_gltf_meshes [--headless] [--frames N] [--change-at N] [--screenshot out.png]
//                              [--content-dir D]
//
// Run it under `xvfb-run -a -s '-screen 0 1280x720x24'` for pictures; --headless only builds and
// steps (the model is still loaded and checked).

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/basic_meshes.h"
#include "engine/render/gltf_loader.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/scene_renderer.h"
#include "game/content_paths.h"
#include "packages/vehicle/car_model.h"

using namespace engine;

namespace {

constexpr const char* kSignMesh = "models/sign_post";

MeshRenderer& Place(Scene& scene, const char* name, const std::string& mesh, glm::vec3 size,
                    glm::vec3 at) {
    GameObject& o = scene.CreateObject(name);
    o.transform().localPosition = at;
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.size = size;
    r.castShadows = true;
    return r;
}

std::shared_ptr<Material> Paint(glm::vec3 colour) {
    auto m = std::make_shared<Material>();
    m->color = glm::vec4(colour, 1.0f);
    return m;
}

void BuildYard(Scene& scene, const std::shared_ptr<Material>& crates) {
    Place(scene, "Ground", render::kPlaneMesh, {40, 0, 40}, {0, 0, 6})
        .SetSharedMaterial(Paint({0.42f, 0.44f, 0.46f}));
    const char* shapes[] = {render::kBoxMesh, render::kCylinderMesh, render::kSphereMesh,
                            render::kConeMesh};
    for (int i = 0; i < 4; ++i) {
        const float x = -4.5f + 3.0f * static_cast<float>(i);
        const float lift = shapes[i] == render::kConeMesh ? 0.0f : 0.5f;
        Place(scene, "Crate", shapes[i], glm::vec3(1.0f), {x, lift, 9}).SetSharedMaterial(crates);
    }
    GameObject& car = scene.CreateObject("Car");
    car.transform().localPosition = {-3.0f, 0, 4.5f};
    car.transform().localRotation = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0));
    pkg::vehicle::AddCarModel(
        car, 0, pkg::vehicle::DefaultCarLook(pkg::vehicle::MakeCarPaint({0.8f, 0.12f, 0.1f})));
    // Three signs draw the same model: their renderers name no materials, so all three show the
    // model's own, shared by reference.
    // They are turned to face the camera, which looks along +Z.
    for (int i = 0; i < 3; ++i) {
        MeshRenderer& sign = Place(scene, "Sign", kSignMesh, glm::vec3(1.0f),
                                   {1.5f + 2.0f * static_cast<float>(i), 0, 5});
        sign.transform().localRotation = glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    }
    GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<Camera>().fieldOfView_deg = 50;
    camera.transform().localPosition = {0, 3.2f, -3.5f};
    camera.transform().LookAt({0, 1.0f, 7});
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Meshes by path: procedural shapes and a glTF model"};
    bool headless = false;
    int frames = 60;
    int changeAt = -1;
    std::string screenshot;
    std::string contentDir = game::DefaultContentDir().string();
    app.add_flag("--headless", headless, "No window, nothing drawn");
    app.add_option("--frames", frames, "Frames to run");
    app.add_option("--change-at", changeAt,
                   "Frame at which the shared materials change (default: halfway)");
    app.add_option("--screenshot", screenshot, "PNG written after the last frame");
    app.add_option("--content-dir", contentDir, "Folder holding models/");
    CLI11_PARSE(app, argc, argv);

    // ---- Init: a window, the engine with drawing, the meshes registered by path, the scene.
    platform::PlatformDef def;
    def.window.title = "Meshes by path";
    def.window.headless = headless;
    def.window.hidden = true;
    def.window.vsync = false;
    platform::Platform platform(def);

    Engine engine;
    auto& drawing = engine.AddSystem(
        std::make_unique<render::SceneRenderSystem>(platform.GetRenderer(), nullptr));
    engine.AddSystem(std::make_unique<platform::PresentSystem>(platform));
    pkg::vehicle::RegisterCarModels(drawing.meshes());
    if (render::RegisterGltfFolder(drawing.meshes(), std::filesystem::path(contentDir) / "models",
                                   "models") == 0) {
        log::Error("example", "no models under " + contentDir + "/models");
        return 1;
    }
    drawing.AddTexture("crate_planks",
                       render::MakeStripes(64, 8, {150, 110, 60, 255}, {120, 85, 45, 255}));
    drawing.AddTexture("crate_checks",
                       render::MakeChecker(64, 8, {200, 200, 200, 255}, {60, 60, 60, 255}));
    auto crates = Paint({1, 1, 1});
    crates->mainTexture = "crate_planks";
    engine.AddSceneToBuild("Yard", [&](Scene& scene) { BuildYard(scene, crates); });
    engine.LoadSceneNow("Yard");
    const auto sign = drawing.meshes().Find(kSignMesh);
    const std::shared_ptr<Material> board = sign->submeshes.back().material;

    // ---- Loop: a fixed 1/60 s clock; halfway, both shared materials change once.
    if (changeAt < 0) changeAt = frames / 2;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) {
        if (i == changeAt) {
            board->emissionEnabled = false;
            crates->mainTexture = "crate_checks";
        }
        engine.Frame(1.0 / 60);
    }
    log::Info("example", std::to_string(sign->submeshes.size()) + " submeshes in " + kSignMesh +
                             "; " + std::to_string(drawing.lastFrame().items.size()) +
                             " items in the last frame");

    // ---- De-init: the screenshot first, then the engine tears the scene down before the window
    // goes.
    const bool saved =
        screenshot.empty() || platform.IsHeadless() || platform.SaveScreenshot(screenshot);
    engine.Shutdown();
    return saved ? 0 : 1;
}
