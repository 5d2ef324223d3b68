// The still casters' depth map is kept from frame to frame: each frame must look exactly as one
// drawn from scratch, moving casters' shadows where they are now.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine::render {
namespace {

constexpr glm::ivec2 kSize{160, 120};
constexpr int kSettleFrames = 10;  // the renderer's: frames a caster must keep still to be kept

class GlKeptShadowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!context_.IsReady()) {
            GTEST_SKIP() << "no display for GL (run under xvfb-run)";
        }
        kept_ = Make();
        // A chase-style view; the sun low from the side, so shadows fall long beside their casters.
        frame_.camera.position = {0.0f, 6.0f, -12.0f};
        frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.0f, 2.0f});
        frame_.lighting.sun = {glm::normalize(glm::vec3(1.0f, -0.8f, 0.3f)), glm::vec3(1.0f), 0.8f};
        frame_.lighting.ambient_sky = frame_.lighting.ambient_ground = glm::vec3(0.3f);
        frame_.shadows.strength = 0.8f;
        frame_.shadows.distance_m = 15.0f;  // a small map, moving in short steps
        DrawMaterial grey;
        grey.color = {0.6f, 0.6f, 0.6f, 1.0f};
        frame_.items.push_back({ground_, grey, glm::mat4(1.0f), false});
        frame_.items.push_back({box_, grey, Pillar({-3.0f, 0.0f}), true});  // keeps still
        frame_.items.push_back({box_, grey, Pillar({1.0f, -2.0f}), true});  // drives along z
    }

    std::unique_ptr<Renderer> Make() {
        RendererDef def;
        def.quality.resolution = kSize;
        auto renderer = Renderer::Create(def);
        EXPECT_FALSE(renderer->IsNull());
        // Uploaded in the same order, meshes get the same ids in every renderer.
        ground_ = renderer->UploadMesh(MakePlane({40.0f, 40.0f}));
        box_ = renderer->UploadMesh(MakeBox({0.6f, 3.0f, 0.6f}));
        return renderer;
    }

    static glm::mat4 Pillar(glm::vec2 xz) {
        return glm::translate(glm::mat4(1.0f), {xz.x, 1.5f, xz.y});
    }

    Image Draw(Renderer& renderer) {
        renderer.Render(frame_);
        return renderer.ReadFrame();
    }

    // The same frame drawn by a renderer that has kept nothing.
    Image Fresh() {
        auto fresh = Make();
        return Draw(*fresh);
    }

    // Draws frames with the moving pillar one step further each time.
    void Drive(int frames) {
        for (int i = 0; i < frames; ++i) {
            car_z_ += 0.15f;
            frame_.items[2].world = Pillar({1.0f, car_z_});
            Draw(*kept_);
        }
    }

    testing::GlTestContext context_;
    std::unique_ptr<Renderer> kept_;
    MeshId ground_;
    MeshId box_;
    FrameDesc frame_;
    float car_z_ = -2.0f;
};

TEST_F(GlKeptShadowTest, EachFrameLooksAsIfDrawnFromScratch) {
    Drive(kSettleFrames + 2);
    EXPECT_EQ(kept_->Stats().shadow_casters, 1) << "only the moving pillar is drawn from the sun";
    EXPECT_EQ(kept_->Stats().shadow_casters_kept, 1);
    EXPECT_TRUE(Draw(*kept_).rgba == Fresh().rgba)
        << "the moving pillar's shadow is where it is now";

    // The still pillar moves: its shadow follows in the same frame, the kept map no longer has it.
    frame_.items[1].world = Pillar({-3.0f, 3.0f});
    Drive(1);
    EXPECT_EQ(kept_->Stats().shadow_casters, 2);
    EXPECT_TRUE(Draw(*kept_).rgba == Fresh().rgba);

    // Settled again, then the view moves far enough that the map moves with it.
    Drive(kSettleFrames + 2);
    ASSERT_EQ(kept_->Stats().shadow_casters_kept, 1);
    frame_.camera.position.x += 8.0f;
    frame_.camera.rotation = LookRotation(frame_.camera.position, {8.0f, 0.0f, 2.0f});
    Drive(1);
    EXPECT_EQ(kept_->Stats().shadow_casters, 2)
        << "the kept map is drawn again where the map now lies";
    EXPECT_TRUE(Draw(*kept_).rgba == Fresh().rgba);

    // A frame without shadows between keeps what was kept.
    Drive(1);
    RenderQuality quality = kept_->Quality();
    quality.shadows = false;
    kept_->Apply(quality);
    Drive(1);
    quality.shadows = true;
    kept_->Apply(quality);
    Drive(1);
    EXPECT_EQ(kept_->Stats().shadow_casters_kept, 1);
    EXPECT_TRUE(Draw(*kept_).rgba == Fresh().rgba);
}

}  // namespace
}  // namespace engine::render
