// Render targets: a camera drawing into a texture of its own size, shown by the frame's UI.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine::render {
namespace {

constexpr glm::ivec2 kScreen{160, 120};
constexpr glm::ivec2 kTarget{128, 48};  // another size and another aspect than the screen's

bool IsRed(glm::u8vec4 c) {
    return c.r > 120 && c.g < 60 && c.b < 60;
}

class GlRenderTargetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!context_.IsReady()) GTEST_SKIP() << "no display for GL (run under xvfb-run)";
        RendererDef def;
        def.quality.resolution = kScreen;
        renderer_ = Renderer::Create(def);
        ASSERT_FALSE(renderer_->IsNull());
        frame_.sky = {glm::vec3(0.2f, 0.3f, 0.9f), glm::vec3(0.2f, 0.3f, 0.9f),
                      glm::vec3(0.2f, 0.3f, 0.9f)};
        frame_.lighting.ambient_sky = frame_.lighting.ambient_ground = glm::vec3(1.0f);
        DrawMaterial red;
        red.color = {1.0f, 0.0f, 0.0f, 1.0f};
        red.unlit = true;
        frame_.items.push_back({renderer_->UploadMesh(MakeBox(glm::vec3(1.0f))), red,
                                glm::translate(glm::mat4(1.0f), box_), false});
        // The targeted camera sees the box up and to the left of its centre; the screen's looks
        // elsewhere, so red on the screen can only come from the target.
        view_.position = {0.0f, 0.0f, -6.0f};
        view_.rotation = LookRotation(view_.position, {-1.5f, -0.6f, 0.0f});
        frame_.camera.position = {0.0f, 0.0f, -6.0f};
        frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.0f, 50.0f}) *
                                 glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0));
    }
    glm::ivec2 InTarget(glm::vec3 world) const {
        const glm::vec3 p = WorldToScreen(view_, glm::vec2(kTarget), world);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    testing::GlTestContext context_;
    std::unique_ptr<Renderer> renderer_;
    FrameDesc frame_;
    CameraView view_;
    glm::vec3 box_{0.0f, 0.0f, 0.0f};
};

TEST_F(GlRenderTargetTest, TargetIsDrawnAtItsOwnSizeAndAspectTopRowFirst) {
    const TextureId target = renderer_->CreateRenderTarget(kTarget);
    ASSERT_FALSE(target.IsNull());
    EXPECT_EQ(renderer_->RenderTargetSize(target), kTarget);
    renderer_->RenderToTarget(target, frame_, view_);
    const Image picture = renderer_->ReadTarget(target);
    ASSERT_EQ(picture.width, kTarget.x);
    ASSERT_EQ(picture.height, kTarget.y);

    // Projected with the target's own aspect, the box's centre and both its side faces land
    // where the camera puts them; on a picture stretched from another aspect they would not.
    const glm::ivec2 centre = InTarget(box_);
    ASSERT_TRUE(centre.x > 4 && centre.x < kTarget.x - 4 && centre.y > 4 &&
                centre.y < kTarget.y - 4);
    EXPECT_TRUE(IsRed(picture.Pixel(centre.x, centre.y)));
    for (glm::vec3 edge : {glm::vec3(0.45f, 0, 0), glm::vec3(-0.45f, 0, 0)}) {
        const glm::ivec2 at = InTarget(box_ + edge);
        EXPECT_TRUE(IsRed(picture.Pixel(at.x, at.y))) << at.x << "," << at.y;
    }
    for (glm::vec3 beside :
         {glm::vec3(0.8f, 0, 0), glm::vec3(-0.8f, 0, 0), glm::vec3(0, 0.8f, 0)}) {
        const glm::ivec2 at = InTarget(box_ + beside);
        EXPECT_FALSE(IsRed(picture.Pixel(at.x, at.y))) << at.x << "," << at.y;
    }
    // Not mirrored top to bottom: the sky-coloured mirror image of the box's place.
    EXPECT_FALSE(IsRed(picture.Pixel(centre.x, kTarget.y - 1 - centre.y)));
    renderer_->Render(frame_);
    EXPECT_EQ(renderer_->ReadFrame().width, kScreen.x) << "the screen keeps its own size";
}

TEST_F(GlRenderTargetTest, ScreenShowsTheTargetThroughAUiImageTheRightWayUp) {
    const TextureId target = renderer_->CreateRenderTarget(kTarget);
    renderer_->RenderToTarget(target, frame_, view_);
    UiImage image;
    image.rect = {{10.0f, 20.0f}, {10.0f + kTarget.x, 20.0f + kTarget.y}};  // one texel a pixel
    image.texture = target;
    frame_.ui.Image(image);
    renderer_->Render(frame_);
    const int draws = renderer_->Stats().draw_calls;
    const Image screen = renderer_->ReadFrame();

    const glm::ivec2 centre = InTarget(box_) + glm::ivec2(10, 20);
    EXPECT_TRUE(IsRed(screen.Pixel(centre.x, centre.y)));
    EXPECT_FALSE(IsRed(screen.Pixel(centre.x, 20 + kTarget.y - 1 - (centre.y - 20))));
    EXPECT_FALSE(IsRed(screen.Pixel(kScreen.x - 5, kScreen.y - 5))) << "outside the image";

    renderer_->Render(frame_);
    EXPECT_LT(renderer_->Stats().draw_calls, draws) << "stats count the target with its frame";
}

TEST_F(GlRenderTargetTest, DestroyedTargetDrawsNothingAndKeepsNoSize) {
    const TextureId target = renderer_->CreateRenderTarget(kTarget);
    renderer_->DestroyTexture(target);
    EXPECT_EQ(renderer_->RenderTargetSize(target), glm::ivec2(0));
    renderer_->RenderToTarget(target, frame_, view_);
    EXPECT_TRUE(renderer_->ReadTarget(target).IsEmpty());
    EXPECT_EQ(renderer_->Stats().draw_calls, 0);
}

}  // namespace
}  // namespace engine::render
