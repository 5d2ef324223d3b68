// Cameras that draw into render textures, as SceneRenderSystem plans them (Null backend).

#include "engine/render/target_cameras.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/render_texture.h"
#include "engine/log/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace engine::render {
namespace {

// Builds a scene with one camera for the screen, two that draw into render textures, and a canvas
// with an image for each texture. Tests change those objects and then call Planned to see which
// cameras still draw.
class TargetCamerasTest : public ::testing::Test {
  protected:
    TargetCamerasTest() {
        RendererDef def;
        def.backend = RenderBackend::Null;
        renderer = Renderer::Create(def);
        auto& ui = engine.AddSystem(std::make_unique<ui::UiSystem>());
        system = &engine.AddSystem(std::make_unique<SceneRenderSystem>(*renderer, &ui));
        for (auto [path, size] : {std::pair{"Views/Car", glm::ivec2(300, 200)},
                                  std::pair{"Views/Wheels", glm::ivec2(64, 64)}})
            engine.resources().Register(path, std::make_shared<RenderTexture>(RenderTexture{size}));
        // The builder fills in the camera and image pointers when the scene loads, so they are
        // valid only after LoadSceneNow below.
        engine.AddSceneToBuild("Showroom", [this](Scene& s) {
            screen = &s.CreateObject("Screen").AddComponent<engine::Camera>();
            screen->gameObject().transform().localPosition = {0, 1, -5};
            // The car camera is created first but has the higher depth, so drawing the wheels
            // first can't be a result of creation order.
            car = &Targeted(s, "CarCamera", "Views/Car", 2);
            wheels = &Targeted(s, "WheelsCamera", "Views/Wheels", 1);
            GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<ui::Canvas>();
            canvas.AddComponent<ui::UiRect>();
            carImage = &Shows(canvas, "Views/Car");
            wheelsImage = &Shows(canvas, "Views/Wheels");
        });
        engine.LoadSceneNow("Showroom");
    }
    static engine::Camera& Targeted(Scene& s, const char* name, const char* texture, int depth) {
        auto& camera = s.CreateObject(name).AddComponent<engine::Camera>();
        camera.targetTexture = texture;
        camera.depth = depth;
        // The position doubles as a label: depth 1 puts the camera at x = 10 and depth 2 at x =
        // 20, the numbers Planned returns.
        camera.gameObject().transform().localPosition = {10.0f * depth, 0, 0};
        return camera;
    }
    // The sprite holds the same path as a camera's targetTexture, and that shared path is what
    // ties an image to the camera feeding it. Both images cover the same spot, yet each counts as
    // showing.
    static ui::Image& Shows(GameObject& canvas, const char* texture) {
        GameObject& o = canvas.CreateChild(texture);
        o.AddComponent<ui::UiRect>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
        auto& image = o.AddComponent<ui::Image>();
        image.sprite = texture;
        return image;
    }
    // The x of each camera planned to draw into a target, in drawing order.
    std::vector<float> Planned() {
        // The frame is built anew on each call, so changes made to the scene since the last call
        // show up in the result.
        system->BuildFrame(engine);
        std::vector<float> out;
        for (const TargetView& v : system->targetViews()) out.push_back(v.camera.position.x);
        return out;
    }

    Engine engine;
    std::unique_ptr<Renderer> renderer;
    // The engine owns the system and the scene owns the components; these pointers only borrow
    // them.
    SceneRenderSystem* system = nullptr;
    engine::Camera* screen = nullptr;
    engine::Camera* car = nullptr;
    engine::Camera* wheels = nullptr;
    ui::Image* carImage = nullptr;
    ui::Image* wheelsImage = nullptr;
};

TEST_F(TargetCamerasTest, TheScreensViewTakesTheCamerasPoseAndLens) {
    screen->orthographic = true;
    screen->orthographicSize = 5.0f;  // half the view's height
    screen->farClip = 50.0f;
    system->BuildFrame(engine);
    const CameraView& view = system->lastFrame().camera;
    // The view is 10 m high on 100 px, so a metre takes 10 px. A point 5 m above the camera lies
    // 50 px over the middle row, at row 0. The camera stands at z = -5, which makes z = 40 a
    // distance of 45 m.
    const glm::vec2 size_px(200.0f, 100.0f);
    EXPECT_NEAR(WorldToScreen(view, size_px, {0, 6, 0}).y, 0.0f, 1e-3f) << "5 m above the camera: the top edge";
    EXPECT_NEAR(WorldToScreen(view, size_px, {0, 1, 40}).z, 1.0f, 0.2f) << "45 m out: near the far clip";
    EXPECT_GT(WorldToScreen(view, size_px, {0, 1, 60}).z, 1.0f) << "65 m out: past it";
}

TEST_F(TargetCamerasTest, TargetedCamerasDrawInDepthOrderWhileTheirImageShows) {
    EXPECT_EQ(Planned(), (std::vector<float>{10, 20}));  // wheels (depth 1), then car (depth 2)
    EXPECT_EQ(system->lastFrame().camera.position, glm::vec3(0, 1, -5))
        << "the screen's camera, though the targeted ones are deeper";

    // An image can be hidden by deactivating its object or by disabling the component, as done for
    // the car below. Either way its camera drops out of the plan.
    wheelsImage->gameObject().SetActive(false);
    EXPECT_EQ(Planned(), (std::vector<float>{20}));
    carImage->SetEnabled(false);
    EXPECT_EQ(Planned(), (std::vector<float>{}));
    // The car's image is shown again before its camera is switched off, so the empty plan can only
    // come from the camera.
    carImage->SetEnabled(true);
    car->gameObject().SetActive(false);
    EXPECT_EQ(Planned(), (std::vector<float>{})) << "an inactive camera draws nothing";
    car->gameObject().SetActive(true);
    wheelsImage->gameObject().SetActive(true);
    EXPECT_EQ(Planned(), (std::vector<float>{10, 20}));
}

TEST_F(TargetCamerasTest, EachTargetHasItsTexturesSizeAndFollowsAResize) {
    Planned();
    ASSERT_EQ(system->targetViews().size(), 2u);
    // The id is copied because the next Planned call rebuilds the views. Index 1 is the car, which
    // draws after the wheels.
    const TextureId carTarget = system->targetViews()[1].target;
    EXPECT_EQ(renderer->RenderTargetSize(carTarget), glm::ivec2(300, 200));
    EXPECT_EQ(renderer->RenderTargetSize(system->targetViews()[0].target), glm::ivec2(64, 64));

    // The size is changed on the shared resource itself; the camera and image keep the same path,
    // and the next frame has to notice the difference.
    engine.resources().Load<RenderTexture>("Views/Car")->size_px = {128, 512};
    Planned();
    const TextureId resized = system->targetViews()[1].target;
    EXPECT_NE(resized, carTarget);
    EXPECT_EQ(renderer->RenderTargetSize(resized), glm::ivec2(128, 512));
    EXPECT_EQ(renderer->RenderTargetSize(carTarget), glm::ivec2(0)) << "the old target is freed";
}

TEST_F(TargetCamerasTest, CameraWithoutItsRenderTextureIsReportedOnceAndDrawsNothing) {
    // Nothing is registered under this path, and no image shows it, but the camera is still
    // reported.
    wheels->targetTexture = "Views/Mirror";
    log::Capture capture;
    EXPECT_EQ(Planned(), (std::vector<float>{20}));
    // The second frame meets the same missing texture, so a report made per frame would raise the
    // count to 2.
    Planned();
    EXPECT_EQ(capture.Count("Views/Mirror"), 1);
    EXPECT_TRUE(capture.Contains("WheelsCamera"));
}

}  // namespace
}  // namespace engine::render
