// A scene at rest gives identical frames, and a scene standing still (time scale 0, or frozen under
// a full-screen overlay) is drawn once.
// Needs GL: runs under xvfb-run like the other drawing tests.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <set>

#include "engine/render/basic_meshes.h"
#include "engine/render/scene_renderer.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine::render {
namespace {

// A parked car: moves in fixed steps, but only bobs a couple of millimetres on its suspension,
// and pitches a little, with a lamp on it. `stride` metres per step turns it into a car that drives
// off.
class Bobbing : public Component {
  public:
    float stride = 0.0f;
    void FixedUpdate() override {
        up_ = !up_;
        transform().localPosition.y = up_ ? 0.5025f : 0.5f;
        transform().localRotation =
            glm::angleAxis(glm::radians(up_ ? 0.15f : 0.0f), glm::vec3(1, 0, 0));
        transform().localPosition.z += stride;
    }

  private:
    bool up_ = false;
};

class StillSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!context_.IsReady()) GTEST_SKIP() << "no display for GL (run under xvfb-run)";
        RendererDef def;
        def.quality.resolution = {640, 480};
        renderer_ = Renderer::Create(def);
        ASSERT_FALSE(renderer_->IsNull());
        system_ = &engine_.AddSystem(std::make_unique<SceneRenderSystem>(*renderer_, nullptr));
        engine_.AddSceneToBuild("Main", [this](Scene& s) {
            GameObject& cam = s.CreateObject("Camera");
            cam.AddComponent<engine::Camera>();
            cam.transform().localPosition = {0.0f, 2.0f, -4.5f};
            cam.transform().LookAt({0.0f, 0.5f, 0.0f});
            auto& ground = s.CreateObject("Ground").AddComponent<MeshRenderer>();
            ground.mesh = kPlaneMesh;
            ground.size = {40.0f, 1.0f, 40.0f};
            GameObject& car = s.CreateObject("Car");
            car.AddComponent<FixedStepMotion>();
            bobbing_ = &car.AddComponent<Bobbing>();
            auto& body = car.AddComponent<MeshRenderer>();
            body.mesh = kBoxMesh;
            body.size = {1.8f, 1.0f, 4.0f};
            GameObject& lamp = car.CreateChild("Lamp");
            lamp_ = &lamp;
            lamp.transform().localPosition = {0.0f, 1.0f, 2.5f};
            lamp.AddComponent<Light>().range = 3.0f;
        });
        engine_.LoadSceneNow("Main");
    }
    Image FrameAfter(double seconds) {
        engine_.Frame(seconds);
        return renderer_->ReadFrame();
    }

    testing::GlTestContext context_;
    std::unique_ptr<Renderer> renderer_;
    Engine engine_;
    SceneRenderSystem* system_ = nullptr;
    Bobbing* bobbing_ = nullptr;
    GameObject* lamp_ = nullptr;
};

TEST_F(StillSceneTest, AParkedCarBobbingOnItsSuspensionGivesIdenticalFrames) {
    FrameAfter(0.03);
    const Image first = FrameAfter(0.03);
    for (int i = 0; i < 5; ++i) {
        const Image next =
            FrameAfter(0.01 + 0.01 * i);  // odd frame lengths: the blend between steps varies
        ASSERT_EQ(next.rgba, first.rgba) << "frame " << i;
    }
    bobbing_->stride = 0.05f;
    EXPECT_NE(FrameAfter(0.03).rgba, first.rgba) << "a car that drives off is drawn where it is";
}

TEST_F(StillSceneTest, AStandingSceneIsDrawnOnceAndAgainOnlyWhenTheResolutionChanges) {
    FrameAfter(0.03);
    EXPECT_TRUE(system_->drewLastFrame());
    engine_.time().SetTimeScale(0);
    const Image paused = FrameAfter(0.03);
    for (int i = 0; i < 3; ++i) {
        engine_.Frame(0.03);
        EXPECT_FALSE(system_->drewLastFrame()) << "frame " << i;
    }
    EXPECT_EQ(renderer_->ReadFrame().rgba, paused.rgba) << "the kept picture stays";

    RenderQuality smaller = renderer_->Quality();
    smaller.resolution = {80, 60};
    renderer_->Apply(smaller);
    engine_.Frame(0.03);
    EXPECT_TRUE(system_->drewLastFrame());

    engine_.time().SetTimeScale(1);
    bobbing_->stride = 0.05f;
    engine_.Frame(0.03);
    EXPECT_TRUE(system_->drewLastFrame()) << "a running scene that moves draws every frame";
}

// A menu waiting for the player: time runs, but nothing on screen changes. The picture is kept
// until something does: a mover, the UI, the render quality.
TEST_F(StillSceneTest, ARunningSceneWhereNothingChangesKeepsItsPicture) {
    lamp_->SetActive(false);  // a lamp on a bobbing car sways further than the car
    FrameAfter(0.03);
    const Image first = FrameAfter(0.03);
    int drawn = 0;
    for (int i = 0; i < 5; ++i) {
        engine_.Frame(0.03);
        drawn += system_->drewLastFrame() ? 1 : 0;
    }
    EXPECT_EQ(drawn, 0) << "a parked car bobbing within millimetres changes nothing";
    EXPECT_EQ(renderer_->ReadFrame().rgba, first.rgba);

    RenderQuality plain = renderer_->Quality();
    plain.shadows = !plain.shadows;
    renderer_->Apply(plain);
    engine_.Frame(0.03);
    EXPECT_TRUE(system_->drewLastFrame()) << "another render quality";

    engine_.Frame(0.03);
    ASSERT_FALSE(system_->drewLastFrame());
    bobbing_->stride = 0.05f;
    engine_.Frame(0.03);
    EXPECT_TRUE(system_->drewLastFrame()) << "the car drives off";
}

TEST_F(StillSceneTest, AFrozenSceneIsDrawnOnceAndItsPictureKeptBeneathTheOverlay) {
    FrameAfter(0.03);
    engine_.FreezeScene();
    const Image frozen = FrameAfter(0.03);
    bobbing_->stride = 0.05f;  // would move, were the scene running
    for (int i = 0; i < 3; ++i) {
        engine_.Frame(0.03);
        EXPECT_FALSE(system_->drewLastFrame()) << "frame " << i;
    }
    EXPECT_EQ(renderer_->ReadFrame().rgba, frozen.rgba);
    engine_.ThawScene();
    EXPECT_NE(FrameAfter(0.03).rgba, frozen.rgba) << "thawed, the car drives off";
}

}  // namespace
}  // namespace engine::render
