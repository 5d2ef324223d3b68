// Drawing tests: a tiny scene rendered off-screen and checked by sampling pixels.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <set>

#include "engine/log/log.h"
#include "engine/render/camera_view.h"
#include "engine/render/colour_space.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/renderer.h"
#include "tests/engine/render/gl_test_context.h"

namespace engine::render {
namespace {

constexpr glm::ivec2 kSize{160, 120};

class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!context_.IsReady()) {
            GTEST_SKIP() << "no display for GL (run under xvfb-run)";
        }
        RendererDef def;
        def.quality.resolution = kSize;
        renderer_ = Renderer::Create(def);
        ASSERT_FALSE(renderer_->IsNull());
        box_ = renderer_->UploadMesh(MakeBox(glm::vec3(1.0f)));
        ground_ = renderer_->UploadMesh(MakePlane({40.0f, 40.0f}));
        // Neutral light: white sun from behind the camera, grey ground, no fog.
        frame_.lighting.sun = {{0.0f, -1.0f, 1.0f}, glm::vec3(1.0f), 0.7f};
        frame_.lighting.ambient_sky = frame_.lighting.ambient_ground = glm::vec3(0.3f);
        frame_.sky = {glm::vec3(0.2f, 0.3f, 0.9f), glm::vec3(0.2f, 0.3f, 0.9f), glm::vec3(0.2f, 0.3f, 0.9f)};
        DrawMaterial grey;
        grey.color = glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
        grey.specular = 0.0f;
        frame_.items.push_back({ground_, grey, glm::mat4(1.0f), false});
    }

    void AddRedBox(glm::vec3 centre, bool shadow = false) {
        DrawMaterial red;
        red.color = {1.0f, 0.0f, 0.0f, 1.0f};
        red.specular = 0.0f;
        frame_.items.push_back({box_, red, glm::translate(glm::mat4(1.0f), centre), shadow});
    }

    // Looking straight down over 12 m; the sun slants towards +X, so shadows (half strength) fall
    // beside their casters.
    void LookDownUnderASlantedSun() {
        frame_.camera.lens.orthographic = true;
        frame_.camera.lens.orthographicSize = 6.0f;
        frame_.camera.position = {0.0f, 20.0f, 0.0f};
        frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.0f, 0.0f});
        frame_.lighting.sun.direction = {1.0f, -1.0f, 0.0f};
        frame_.shadows.strength = 0.5f;
    }

    Image Draw() {
        renderer_->Render(frame_);
        return renderer_->ReadFrame();
    }

    glm::ivec2 PixelOf(glm::vec3 world) const {
        const glm::vec3 p = WorldToScreen(frame_.camera, glm::vec2(kSize), world);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    testing::GlTestContext context_;
    std::unique_ptr<Renderer> renderer_;
    MeshId box_;
    MeshId ground_;
    FrameDesc frame_;
};

TEST_F(GlRendererTest, RedBoxAppearsWhereTheCameraProjectsIt) {
    frame_.camera.position = {0.0f, 3.0f, -8.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.5f, 0.0f});
    const glm::vec3 box_centre(2.0f, 0.5f, 0.0f);  // off centre, so a mirrored picture would miss it
    AddRedBox(box_centre);
    const Image picture = Draw();
    ASSERT_EQ(picture.width, kSize.x);
    ASSERT_EQ(picture.height, kSize.y);

    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height; y += 3) {
        for (int x = 0; x < picture.width; x += 3) {
            const glm::u8vec4 c = picture.Pixel(x, y);
            colours.insert(c.r | (c.g << 8) | (c.b << 16));
        }
    }
    EXPECT_GE(colours.size(), 3u) << "picture is blank or a single colour";

    const glm::ivec2 at = PixelOf(box_centre);
    ASSERT_TRUE(at.x > 0 && at.x < kSize.x && at.y > 0 && at.y < kSize.y);
    const glm::u8vec4 box = picture.Pixel(at.x, at.y);
    EXPECT_GT(box.r, 120);
    EXPECT_LT(box.g, 40);
    EXPECT_LT(box.b, 40);
    // Screen right is world -X for this camera, so the box sits left of centre.
    EXPECT_LT(at.x, kSize.x / 2);
    const glm::u8vec4 mirrored = picture.Pixel(kSize.x - at.x, at.y);
    EXPECT_LT(mirrored.r, 200) << "nothing red on the other side";
    EXPECT_GT(mirrored.g, 60);
    const glm::u8vec4 sky = picture.Pixel(kSize.x / 2, 2);
    EXPECT_GT(sky.b, sky.r + 60) << "top rows show the sky";
}

TEST_F(GlRendererTest, WhatASlabHidesIsNotDrawnAndThePictureStaysTheSame) {
    // From the floor below, a red box on the storey above a 20 m slab.
    frame_.camera.position = {0.0f, 1.5f, -8.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 2.5f, 0.0f});
    DrawMaterial concrete;
    concrete.color = {0.5f, 0.5f, 0.45f, 1.0f};
    const glm::vec3 slab_size{20.0f, 0.3f, 20.0f};
    const MeshId slab = renderer_->UploadMesh(MakeBox(slab_size));
    frame_.items.push_back({slab, concrete, glm::translate(glm::mat4(1.0f), {0.0f, 3.35f, 0.0f}), false});
    AddRedBox({0.0f, 4.5f, 2.0f}, true);
    const Image open = Draw();
    const int open_draws = renderer_->Stats().draw_calls;

    frame_.occluders.push_back({{0.0f, 3.35f, 0.0f}, glm::mat3(1.0f), slab_size * 0.5f});
    const Image hidden = Draw();
    EXPECT_EQ(renderer_->Stats().draw_calls, open_draws - 1) << "the box is left out; its shadow is still drawn";
    EXPECT_EQ(hidden.rgba, open.rgba);

    frame_.camera.lens.orthographic = true;
    Draw();
    EXPECT_EQ(renderer_->Stats().draw_calls, open_draws) << "parallel views are not culled by occluders";
}

TEST_F(GlRendererTest, ShadowsFallAwayFromTheSunAndTakeTheirShareOfItOnce) {
    LookDownUnderASlantedSun();
    AddRedBox({-4.0f, 2.0f, -3.0f}, true);  // lone caster: shadow centre at x = -2
    AddRedBox({-4.0f, 2.0f, 3.0f}, true);   // two casters whose shadows overlap at x = -2
    AddRedBox({-4.0f, 2.3f, 3.0f}, true);
    auto green_at = [&](const Image& picture, glm::vec3 world) {
        const glm::ivec2 p = PixelOf(world);
        return static_cast<int>(picture.Pixel(p.x, p.y).g);
    };
    const glm::vec3 open_ground{3.0f, 0.0f, 0.0f};
    const glm::vec3 sun_side{-6.0f, 0.0f, -3.0f};
    const glm::vec3 lone{-2.0f, 0.0f, -3.0f};
    const glm::vec3 overlap{-2.0f, 0.0f, 3.0f};
    const Image picture = Draw();
    EXPECT_EQ(renderer_->Stats().shadow_casters, 3);

    const float sun = frame_.lighting.sun.intensity;
    frame_.lighting.sun.intensity = 0.0f;
    const int ambient = green_at(Draw(), open_ground);
    frame_.lighting.sun.intensity = sun;
    const int lit = green_at(picture, open_ground);
    ASSERT_GT(lit, ambient + 40) << "the sun lights the open ground";
    EXPECT_NEAR(green_at(picture, sun_side), lit, 2) << "the ground on the caster's sun side is lit";
    // Light adds up in linear values: half the sunlight is half way between them there.
    const float half_lit = (SrgbToLinear(ambient / 255.0f) + SrgbToLinear(lit / 255.0f)) / 2.0f;
    EXPECT_NEAR(green_at(picture, lone), 255.0f * LinearToSrgb(half_lit), 6) << "strength 0.5 takes half the sunlight";
    EXPECT_NEAR(green_at(picture, overlap), green_at(picture, lone), 2) << "overlapping shadows darken only once";

    // No depth pass at all, whether the frame or the quality turns shadows off.
    frame_.shadows.strength = 0.0f;
    const Image unshadowed = Draw();
    EXPECT_EQ(renderer_->Stats().shadow_casters, 0);
    EXPECT_NEAR(green_at(unshadowed, lone), lit, 2);
    frame_.shadows.strength = 0.5f;
    RenderQuality quality = renderer_->Quality();
    quality.shadows = false;
    renderer_->Apply(quality);
    EXPECT_NEAR(green_at(Draw(), lone), lit, 2);
    EXPECT_EQ(renderer_->Stats().shadow_casters, 0);
}

TEST_F(GlRendererTest, AShadowOnlyItemCastsButIsNeverSeen) {
    LookDownUnderASlantedSun();
    const Image open = Draw();
    const int open_draws = renderer_->Stats().draw_calls;
    AddRedBox({-4.0f, 2.0f, 0.0f}, true);
    frame_.items.back().shadow_only = true;
    const Image picture = Draw();
    auto pixel = [&](const Image& image, glm::vec3 world) {
        const glm::ivec2 p = PixelOf(world);
        return image.Pixel(p.x, p.y);
    };
    const glm::vec3 under_box{-4.0f, 2.5f, 0.0f}, shadow{-2.0f, 0.0f, 0.0f};
    EXPECT_EQ(pixel(picture, under_box).r, pixel(open, under_box).r) << "no box in the picture";
    EXPECT_LT(pixel(picture, shadow).g + 20, pixel(open, shadow).g) << "its shadow on the ground";
    EXPECT_EQ(renderer_->Stats().shadow_casters, 1);
    EXPECT_EQ(renderer_->Stats().draw_calls, open_draws + 1) << "drawn into the depth map alone";
}

TEST_F(GlRendererTest, ACasterOnTheGroundShadowsItsFootWithoutAcneOrGap) {
    // A chase-style view of a box standing on the ground, the sun low behind it to the left.
    frame_.camera.position = {0.0f, 3.0f, -9.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.0f, 0.0f});
    frame_.lighting.sun.direction = glm::normalize(glm::vec3(1.0f, -0.6f, 0.4f));
    frame_.shadows.strength = 1.0f;
    AddRedBox({0.0f, 0.5f, 0.0f}, true);
    const Image picture = Draw();
    auto green_at = [&](glm::vec3 world) {
        const glm::ivec2 p = PixelOf(world);
        return static_cast<int>(picture.Pixel(p.x, p.y).g);
    };
    frame_.shadows.strength = 0.0f;
    const Image open = Draw();
    const glm::ivec2 far_p = PixelOf({-3.0f, 0.0f, -2.0f});
    const int lit = open.Pixel(far_p.x, far_p.y).g;
    // Just past the foot on the far side from the sun: shadowed right up to the box (no gap).
    EXPECT_LT(green_at({0.62f, 0.0f, -0.2f}), lit * 2 / 3);
    EXPECT_LT(green_at({1.2f, 0.0f, 0.1f}), lit * 2 / 3);
    // Open ground well clear of the shadow is lit as without shadows (no speckle of self-shadowing).
    for (const glm::vec3 p : {glm::vec3(-3.0f, 0.0f, -2.0f), glm::vec3(2.5f, 0.0f, -3.0f), glm::vec3(-1.5f, 0.0f, 1.0f)}) {
        EXPECT_NEAR(green_at(p), open.Pixel(PixelOf(p).x, PixelOf(p).y).g, 2) << p.x << ", " << p.z;
    }
}

TEST_F(GlRendererTest, TheFlashBrightensTheSceneButNotTheHud) {
    frame_.camera.position = {0.0f, 3.0f, -8.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.0f, 0.0f});
    AddRedBox({0.0f, 0.5f, 0.0f});
    frame_.ui.Rect({{0.0f, 80.0f}, {60.0f, 120.0f}}, {0.1f, 0.12f, 0.16f, 1.0f});
    frame_.ui.Text({{{0.0f, 80.0f}, {60.0f, 120.0f}}, "12", 20, {1.0f, 1.0f, 1.0f, 1.0f}, FontStyle::Bold});
    const Image calm = Draw();
    frame_.lighting.flash = 1.0f;
    const Image flash = Draw();
    const glm::ivec2 ground = PixelOf({2.0f, 0.0f, -2.0f});
    EXPECT_GT(flash.Pixel(ground.x, ground.y).g, calm.Pixel(ground.x, ground.y).g + 20) << "the scene lights up";
    for (int y = 80; y < 120; ++y) {
        for (int x = 0; x < 60; ++x) {
            ASSERT_EQ(flash.Pixel(x, y), calm.Pixel(x, y)) << "HUD pixel " << x << ", " << y;
        }
    }
}

TEST_F(GlRendererTest, ToneMappingKeepsGreysInOrderAndLeavesDimLightAsItIs) {
    // Grey ground seen from above under a sun straight overhead, brighter and brighter.
    frame_.camera.lens.orthographic = true;
    frame_.camera.position = {0.0f, 20.0f, 0.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.0f, 0.0f});
    frame_.lighting.sun.direction = {0.0f, -1.0f, 0.0f};
    frame_.lighting.ambient_sky = frame_.lighting.ambient_ground = glm::vec3(0.0f);
    const struct {
        float sun;
        int least, most;  // the ground's green, 0..255
    } cases[] = {
        // The grey 0.6 on screen is 0.32 in linear light; the light scales that, the screen shows
        // it encoded again.
        {0.2f, 69, 74},    // 0.064: dim light passes unchanged (71)
        {0.5f, 109, 113},  // 0.16 (111)
        {1.0f, 151, 155},  // 0.32, the grey itself: where the shoulder begins
        {1.5f, 168, 182},  // 0.48 would be 184: rolled off
        {2.0f, 185, 207},  // 0.64 would be 209
        {3.0f, 205, 246},  // 0.96 would be 250
        {6.0f, 228, 254},  // 1.9 would clip to white: still short of it
    };
    int last = -1;
    for (const auto& c : cases) {
        frame_.lighting.sun.intensity = c.sun;
        const Image picture = Draw();
        const int green = picture.Pixel(kSize.x / 2, kSize.y / 2).g;
        EXPECT_GE(green, c.least) << c.sun;
        EXPECT_LE(green, c.most) << c.sun;
        EXPECT_GT(green, last) << c.sun << ": brighter light, brighter grey";
        last = green;
    }
}

// Colours are decoded before lighting and the result encoded for the screen: a grey lit by a unit
// light shows as that grey, however it is given (texture, material or vertex colour), and an
// unlit picture shows as it is.
TEST_F(GlRendererTest, AGreyLitByAUnitLightShowsAsThatGrey) {
    frame_.camera.lens.orthographic = true;
    frame_.camera.position = {0.0f, 20.0f, 0.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.0f, 0.0f});
    frame_.lighting.sun = {{0.0f, -1.0f, 0.0f}, glm::vec3(1.0f), 1.0f};
    frame_.lighting.ambient_sky = frame_.lighting.ambient_ground = glm::vec3(0.0f);
    DrawMaterial& ground = frame_.items.front().material;
    const glm::ivec2 middle = kSize / 2;
    for (const int grey : {20, 64, 128, 150}) {
        SCOPED_TRACE(grey);
        const std::uint8_t g = static_cast<std::uint8_t>(grey);
        ground.color = glm::vec4(1.0f);
        ground.mainTexture = renderer_->UploadTexture(SolidImage(4, 4, {g, g, g, 255}), {});
        EXPECT_NEAR(Draw().Pixel(middle.x, middle.y).g, grey, 1) << "texture";
        ground.mainTexture = {};
        ground.color = glm::vec4(glm::vec3(static_cast<float>(grey) / 255.0f), 1.0f);
        EXPECT_NEAR(Draw().Pixel(middle.x, middle.y).g, grey, 1) << "material";
    }
    MeshData painted = MakePlane({40.0f, 40.0f});
    painted.colours.assign(painted.VertexCount(), glm::vec4(glm::vec3(128.0f / 255.0f), 1.0f));
    frame_.items.front().mesh = renderer_->UploadMesh(painted);
    ground.color = glm::vec4(1.0f);
    EXPECT_NEAR(Draw().Pixel(middle.x, middle.y).g, 128, 1) << "vertex colour";

    // Half the light is half the linear value, not half the screen value.
    frame_.lighting.sun.intensity = 0.5f;
    EXPECT_NEAR(Draw().Pixel(middle.x, middle.y).g, 255.0f * LinearToSrgb(0.5f * SrgbToLinear(128.0f / 255.0f)), 1);

    // Unlit, levels up to the tone map's shoulder come back as given; the darkest most closely
    // watched, where the curve's straight toe is.
    frame_.items.front().mesh = ground_;
    ground.unlit = true;
    for (int level = 0; level <= 153; level += level < 24 ? 1 : 8) {
        const std::uint8_t v = static_cast<std::uint8_t>(level);
        ground.mainTexture = renderer_->UploadTexture(SolidImage(4, 4, {v, v, v, 255}), {});
        EXPECT_NEAR(Draw().Pixel(middle.x, middle.y).g, level, 1) << "unlit " << level;
    }
}

TEST_F(GlRendererTest, SpotAndPointLightsAndFogEachShowWhereTheyShould) {
    // Looking straight down at a dark ground: a narrow spot at x = -5, a small point light at x = +5.
    frame_.camera.lens.orthographic = true;
    frame_.camera.lens.orthographicSize = 9.0f;
    frame_.camera.position = {0.0f, 20.0f, 0.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.0f, 0.0f});
    frame_.lighting.sun.intensity = 0.0f;
    frame_.lighting.ambient_sky = frame_.lighting.ambient_ground = glm::vec3(0.05f);
    LocalLight spot;
    spot.position = {-5.0f, 4.0f, 0.0f};
    spot.range = 8.0f;
    spot.spot_inner_deg = 8.0f;
    spot.spot_outer_deg = 12.0f;
    LocalLight bulb;
    bulb.position = {5.0f, 1.0f, 0.0f};
    bulb.range = 3.0f;
    frame_.lighting.lights = {spot, bulb};
    auto green_at = [&](const Image& picture, glm::vec3 world) {
        const glm::ivec2 p = PixelOf(world);
        EXPECT_TRUE(p.x > 0 && p.x < kSize.x && p.y > 0 && p.y < kSize.y) << "in view";
        return static_cast<int>(picture.Pixel(p.x, p.y).g);
    };
    const Image lit = Draw();
    const int dark = green_at(lit, {0.0f, 0.0f, 0.0f});
    EXPECT_GT(green_at(lit, {-5.0f, 0.0f, 0.0f}), dark + 60) << "inside the spot's cone";
    EXPECT_LT(green_at(lit, {-3.0f, 0.0f, 0.0f}), dark + 6) << "2 m aside: outside its cone, well within its range";
    EXPECT_GT(green_at(lit, {5.0f, 0.0f, 0.0f}), dark + 60) << "under the point light";
    EXPECT_GT(green_at(lit, {6.5f, 0.0f, 0.5f}), dark + 10) << "a point light shines all round";

    frame_.lighting.fog = {glm::vec3(0.0f, 1.0f, 0.0f), 0.05f};  // green fog, 20 m away the ground is mostly fog
    EXPECT_GT(green_at(Draw(), {0.0f, 0.0f, 0.0f}), dark + 100);
}

// The window's back buffer as an image with rows top to bottom, alpha set opaque.
Image WindowPicture(glm::ivec2 size) {
    Image image{size.x, size.y,
                std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    Image upright = image;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            glm::u8vec4 p = image.Pixel(x, size.y - 1 - y);
            p.a = 255;
            upright.SetPixel(x, y, p);
        }
    }
    return upright;
}

TEST_F(GlRendererTest, PresentShowsThePictureUprightOpaqueAndScaledToTheWindow) {
    constexpr glm::ivec2 kWindow{64, 64};  // the test context's window
    // Shadowed ground must show as solidly as the rest.
    LookDownUnderASlantedSun();
    AddRedBox({-2.0f, 2.0f, 0.0f}, true);
    frame_.ui.Rect({{0.0f, 0.0f}, {40.0f, 30.0f}}, {0.0f, 0.0f, 1.0f, 1.0f});  // blue, top left
    for (const glm::ivec2 size : {kWindow, kSize}) {
        RenderQuality quality = renderer_->Quality();
        quality.resolution = size;
        renderer_->Apply(quality);
        const Image picture = Draw();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);  // what a see-through present would leave
        glClear(GL_COLOR_BUFFER_BIT);
        renderer_->PresentTo(kWindow);
        const Image shown = WindowPicture(kWindow);
        if (size == kWindow) {
            EXPECT_TRUE(shown.rgba == picture.rgba) << "the window shows the picture as drawn";
        }
        EXPECT_EQ(shown.Pixel(3, 3), glm::u8vec4(0, 0, 255, 255)) << size.x << ": upright";
        EXPECT_NE(shown.Pixel(60, 60), glm::u8vec4(0, 0, 255, 255)) << size.x;
        int magenta = 0;
        for (int y = 0; y < kWindow.y; ++y) {
            for (int x = 0; x < kWindow.x; ++x) {
                magenta += shown.Pixel(x, y) == glm::u8vec4(255, 0, 255, 255) ? 1 : 0;
            }
        }
        EXPECT_EQ(magenta, 0) << size.x << ": the picture covers the whole window";
    }
}

TEST_F(GlRendererTest, UiDrawsRectsFilledImagesAndTextOnTop) {
    frame_.camera.position = {0.0f, 3.0f, -8.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.0f, 0.0f});
    frame_.ui.Rect({{0.0f, 0.0f}, {80.0f, 40.0f}}, {0.0f, 0.0f, 0.0f, 1.0f});
    frame_.ui.Text({{{0.0f, 0.0f}, {80.0f, 40.0f}}, "88", 28, {1.0f, 1.0f, 1.0f, 1.0f}, FontStyle::Bold});
    // A quarter sweep fills the top-right quadrant only.
    frame_.ui.Image({{{100.0f, 60.0f}, {140.0f, 100.0f}}, {}, {0, 0, 1, 1}, {0.0f, 1.0f, 0.0f, 1.0f},
                     FillMethod::Radial360, 0.25f});
    const Image picture = Draw();
    int white = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x) {
            const glm::u8vec4 p = picture.Pixel(x, y);
            white += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 40) << "the text shows in its panel";
    EXPECT_EQ(picture.Pixel(2, 2), glm::u8vec4(0, 0, 0, 255)) << "panel corner stays black";
    EXPECT_EQ(picture.Pixel(130, 70), glm::u8vec4(0, 255, 0, 255));
    EXPECT_NE(picture.Pixel(110, 90), glm::u8vec4(0, 255, 0, 255));
    EXPECT_NE(picture.Pixel(110, 70), glm::u8vec4(0, 255, 0, 255));
    EXPECT_GT(renderer_->Stats().draw_calls, 3);
    EXPECT_GE(renderer_->Stats().triangles, 1 + 2 + 6) << "sky, ground, panel, text quad, two fan triangles";
}

TEST_F(GlRendererTest, UiClipKeepsDrawingInsideItsRect) {
    frame_.ui.SetClip({{40.0f, 30.0f}, {120.0f, 90.0f}});
    frame_.ui.Rect({{0.0f, 0.0f}, {160.0f, 120.0f}}, {0.0f, 1.0f, 0.0f, 1.0f}, 12.0f);
    frame_.ui.ResetClip();
    const Image picture = Draw();
    const glm::u8vec4 green(0, 255, 0, 255);
    EXPECT_EQ(picture.Pixel(41, 31), green) << "just inside the clip";
    EXPECT_EQ(picture.Pixel(118, 88), green);
    EXPECT_NE(picture.Pixel(38, 60), green) << "left of the clip";
    EXPECT_NE(picture.Pixel(80, 92), green) << "below it";
    EXPECT_EQ(renderer_->Stats().ui_drawn, 1);
}

TEST_F(GlRendererTest, DestroyedMeshDrawsNothingAndBadDataIsRefused) {
    frame_.camera.position = {0.0f, 3.0f, -8.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.5f, 0.0f});
    AddRedBox({0.0f, 0.5f, 0.0f});
    const glm::ivec2 at = PixelOf({0.0f, 0.5f, 0.0f});
    EXPECT_GT(Draw().Pixel(at.x, at.y).r, 120);
    renderer_->DestroyMesh(box_);
    renderer_->DestroyMesh(box_);
    EXPECT_LT(Draw().Pixel(at.x, at.y).r, 200) << "the box is gone, the ground shows";
    MeshData broken = MakeBox(glm::vec3(1.0f));
    broken.indices.push_back(9999);
    EXPECT_TRUE(renderer_->UploadMesh(broken).IsNull());
    EXPECT_TRUE(renderer_->UploadTexture(Image{4, 4, {1, 2, 3}}).IsNull());
}

// Sky programs are built as a frame first needs them: each mix of sun disc, stars, haze, clouds
// and moon must still build and draw.
TEST_F(GlRendererTest, EverySkyBuildsAndDraws) {
    frame_.items.clear();
    for (int variant = 0; variant < 32; ++variant) {
        SCOPED_TRACE(variant);
        frame_.sky.sun_disc_size = (variant & 1) ? 0.05f : 0.0f;
        frame_.sky.stars = (variant & 2) ? 1.0f : 0.0f;
        frame_.lighting.fog.density = (variant & 4) ? 0.02f : 0.0f;
        frame_.sky.clouds = (variant & 8) ? 0.3f : 0.0f;
        frame_.sky.moon_disc_size = (variant & 16) ? 0.04f : 0.0f;
        log::Capture log;
        const Image picture = Draw();
        EXPECT_FALSE(log.Contains("sky")) << log.Lines().front();
        EXPECT_GT(picture.Pixel(kSize.x / 2, 5).b, 100) << "the sky's blue fills the view";
    }
}

// The moon is a pale disc where its direction points, and nowhere else; clouds cover part of the
// sky, not all of it, and none of it when there are none.
TEST_F(GlRendererTest, MoonShowsWhereItPointsAndCloudsCoverPartOfTheSky) {
    frame_.items.clear();
    const glm::vec3 night(0.02f, 0.03f, 0.1f);
    frame_.sky = {night, night, night};
    frame_.camera.position = {0.0f, 1.0f, 0.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 1.0f, 10.0f});
    frame_.sky.moon_disc_size = 0.05f;
    frame_.sky.moon_direction = glm::normalize(glm::vec3(2.0f, 1.0f, 10.0f));
    const Image picture = Draw();
    const glm::ivec2 moon = PixelOf(frame_.camera.position + frame_.sky.moon_direction * 10.0f);
    EXPECT_GT(picture.Pixel(moon.x, moon.y).r, 150) << "the moon's disc";
    const glm::ivec2 away = PixelOf(frame_.camera.position + glm::vec3(-2.0f, 1.0f, 10.0f));
    EXPECT_LT(picture.Pixel(away.x, away.y).r, 60) << "dark sky elsewhere";

    frame_.sky.moon_disc_size = 0.0f;
    frame_.sky.top = frame_.sky.horizon = glm::vec3(0.1f, 0.3f, 0.9f);
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 4.0f, 10.0f});
    const auto whiteShare = [&](float cover) {
        frame_.sky.clouds = cover;
        const Image sky = Draw();
        int white = 0;
        for (int y = 0; y < sky.height; ++y)
            for (int x = 0; x < sky.width; ++x) white += sky.Pixel(x, y).r > 90 ? 1 : 0;
        return static_cast<double>(white) / (sky.width * sky.height);
    };
    EXPECT_EQ(whiteShare(0.0f), 0.0);
    const double some = whiteShare(0.45f);
    EXPECT_GT(some, 0.05);
    EXPECT_LT(some, 0.9);
    EXPECT_GT(whiteShare(0.9f), some) << "more cover, more cloud";
}

// A screen no camera draws is its UI on black: the sky and items of the frame are not drawn.
TEST_F(GlRendererTest, AFrameWithoutASceneDrawsOnlyItsUi) {
    frame_.camera.position = {0.0f, 3.0f, -8.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.5f, 0.0f});
    AddRedBox({0.0f, 0.5f, 0.0f});
    frame_.ui.Rect({{0.0f, 0.0f}, {40.0f, 30.0f}}, {0.0f, 1.0f, 0.0f, 1.0f});
    const glm::ivec2 box = PixelOf({0.0f, 0.5f, 0.0f});
    EXPECT_GT(Draw().Pixel(box.x, box.y).r, 120) << "with its scene";
    frame_.scene = false;
    const Image picture = Draw();
    EXPECT_EQ(picture.Pixel(box.x, box.y), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(picture.Pixel(kSize.x / 2, 5), glm::u8vec4(0, 0, 0, 255)) << "no sky";
    EXPECT_EQ(picture.Pixel(10, 10), glm::u8vec4(0, 255, 0, 255)) << "the UI";
    EXPECT_EQ(renderer_->Stats().triangles, 2) << "the UI's rect alone";
}

// Screens of UI alone draw into a target without depth; the first frame with a scene gets it, so
// a near box still hides the far one drawn after it.
TEST_F(GlRendererTest, AfterFramesOfUiAloneTheSceneStillHidesWhatIsBehind) {
    frame_.camera.position = {0.0f, 3.0f, -8.0f};
    frame_.camera.rotation = LookRotation(frame_.camera.position, {0.0f, 0.5f, 0.0f});
    AddRedBox({0.0f, 0.5f, 0.0f});
    DrawMaterial green;
    green.color = {0.0f, 1.0f, 0.0f, 1.0f};
    green.specular = 0.0f;
    const glm::vec3 near_centre(0.0f, 0.5f, -2.0f);
    frame_.items.push_back({box_, green, glm::translate(glm::mat4(1.0f), near_centre), false});
    frame_.scene = false;
    Draw();
    Draw();
    frame_.scene = true;
    const glm::ivec2 at = PixelOf(near_centre);
    const glm::u8vec4 c = Draw().Pixel(at.x, at.y);
    EXPECT_GT(c.g, 120) << "the near box in front";
    EXPECT_LT(c.r, 40) << "not the far box drawn over it";
}

// Programs are built when a frame first needs them, so a frame using every feature at once is
// what proves the fullest of them build: every light slot with spots, fog, an emission map,
// shadows, a sky with sun, moon, stars, clouds and haze, and falling particles.
void DrawTheFullestFrame(Renderer& renderer) {
    FrameDesc frame;
    frame.camera.position = {0.0f, 3.0f, -8.0f};
    frame.camera.rotation = LookRotation(frame.camera.position, {0.0f, 0.5f, 0.0f});
    frame.lighting.sun = {{0.0f, -1.0f, 1.0f}, glm::vec3(1.0f), 0.7f};
    frame.lighting.fog.density = 0.02f;
    for (int i = 0; i < kMaxLightsPerItem; ++i) {
        LocalLight spot;
        spot.position = {static_cast<float>(i) - 1.0f, 2.0f, -1.0f};
        spot.spot_inner_deg = 20.0f;
        spot.spot_outer_deg = 35.0f;
        frame.lighting.lights.push_back(spot);
    }
    frame.sky.sun_disc_size = 0.05f;
    frame.sky.stars = 1.0f;
    frame.sky.moon_disc_size = 0.04f;
    frame.sky.clouds = 0.5f;
    frame.particles.fall.count = 200;
    frame.particles.fall.shape = ParticleFall::Shape::Dots;
    DrawMaterial glowing;
    glowing.emissionEnabled = true;
    glowing.emissionMap = renderer.UploadTexture(SolidImage(4, 4, {255, 255, 255, 255}), {});
    const MeshId box = renderer.UploadMesh(MakeBox(glm::vec3(1.0f)));
    frame.items.push_back({box, glowing, glm::translate(glm::mat4(1.0f), {0.0f, 0.5f, 0.0f}), true});
    frame.items.push_back({renderer.UploadMesh(MakePlane({40.0f, 40.0f})), DrawMaterial{}, glm::mat4(1.0f), false});
    log::Capture log;
    renderer.Render(frame);
    renderer.Finish();
    EXPECT_FALSE(log.Contains("shader") || log.Contains("link")) << log.Lines().front();
    EXPECT_GE(renderer.Stats().particles, 1);
    EXPECT_GE(renderer.Stats().shadow_casters, 1);
}

TEST_F(GlRendererTest, TheFullestProgramsBuildAndDraw) {
    DrawTheFullestFrame(*renderer_);
}

TEST(GlRendererEs, ShadersBuildForGlEs3) {
    testing::GlTestContext es(true);
    if (!es.IsReady()) {
        GTEST_SKIP() << "no GL ES 3.0 context here";
    }
    RendererDef def;
    def.quality.resolution = {64, 64};
    const auto renderer = Renderer::Create(def);
    ASSERT_FALSE(renderer->IsNull()) << "a shader failed to compile as GLSL ES 3.00 (see log)";
    DrawTheFullestFrame(*renderer);
}

}  // namespace
}  // namespace engine::render
