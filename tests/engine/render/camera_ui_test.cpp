/*
 * Checks the geometry behind the camera and the user interface without drawing anything. The
 * camera test turns a view towards a target and follows that point to the screen under both
 * projections. The layout tests place boxes inside rectangles, then turn a draw list into vertices
 * and batches and measure the result.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/camera_view.h"
#include "engine/render/ui_draw_list.h"
#include "engine/render/ui_geometry_internal.h"

namespace engine::render {
namespace {

TEST(CameraView, LooksAlongPlusZAndProjectsTheTargetToTheCentre) {
    CameraView camera;
    EXPECT_EQ(CameraForward(camera), glm::vec3(0.0f, 0.0f, 1.0f)) << "identity rotation looks along +Z";
    camera.position = {3.0f, 4.0f, -5.0f};
    const glm::vec3 target(-2.0f, 0.0f, 6.0f);
    camera.rotation = LookRotation(camera.position, target);
    const glm::vec3 forward = CameraForward(camera);
    const glm::vec3 expected = glm::normalize(target - camera.position);
    EXPECT_NEAR(glm::dot(forward, expected), 1.0f, 1e-5f);
    // With no roll, the height of the camera's up vector equals the horizontal length of its
    // forward vector. Here the direction is (-5, -4, 11) over its length 12.73, so both are about
    // 0.95.
    EXPECT_NEAR((camera.rotation * glm::vec3(0.0f, 1.0f, 0.0f)).y, glm::length(glm::vec2(expected.x, expected.z)), 1e-4f)
        << "stays upright";
    for (bool orthographic : {false, true}) {
        camera.lens.orthographic = orthographic;
        // The target lies on the view axis, so it lands at the middle of the 200 by 100 screen
        // under either projection, with a depth between 0 and 1.
        const glm::vec3 p = WorldToScreen(camera, {200.0f, 100.0f}, target);
        EXPECT_NEAR(p.x, 100.0f, 1e-3f);
        EXPECT_NEAR(p.y, 50.0f, 1e-3f);
        EXPECT_GT(p.z, 0.0f);
        EXPECT_LT(p.z, 1.0f);
    }
    camera.lens.orthographic = false;
    // One unit straight back from the camera; a negative z is how callers can tell such a point
    // from a visible one.
    EXPECT_LT(WorldToScreen(camera, {200.0f, 100.0f}, camera.position - expected).z, 0.0f) << "behind the camera";
}

TEST(UiLayout, AlignsBoxesInsideRects) {
    const UiRect rect{{10.0f, 20.0f}, {110.0f, 60.0f}};
    const glm::vec2 size(20.0f, 10.0f);
    struct Case {
        HAlign h;
        VAlign v;
        glm::vec2 origin;
    };
    const Case cases[] = {{HAlign::Left, VAlign::Top, {10.0f, 20.0f}},
                          {HAlign::Center, VAlign::Middle, {50.0f, 35.0f}},
                          {HAlign::Right, VAlign::Bottom, {90.0f, 50.0f}},
                          {HAlign::Right, VAlign::Top, {90.0f, 20.0f}}};
    for (const Case& c : cases) {
        // The spare room is split by the alignment: centred, x is 10 + (100 - 20) / 2 = 50 and y
        // is 20 + (40 - 10) / 2 = 35.
        EXPECT_EQ(AlignInRect(rect, size, c.h, c.v), c.origin);
    }
}

TEST(UiLayout, RoundedPanelsStayInsideTheirRectAndBatchByTexture) {
    UiDrawList list;
    const UiRect rect{{0.0f, 0.0f}, {100.0f, 40.0f}};
    list.Rect(rect, glm::vec4(1.0f), 50.0f);  // radius clamps to half the height
    list.Rect({{0.0f, 50.0f}, {10.0f, 60.0f}}, glm::vec4(1.0f));
    list.Image({{{0.0f, 0.0f}, {10.0f, 10.0f}}, TextureId{7}});
    list.Image({{{0.0f, 0.0f}, {10.0f, 10.0f}}, TextureId{7}, {0, 0, 1, 1}, glm::vec4(1.0f), FillMethod::Horizontal, 0.0f});
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    BuildUiGeometry(list, nullptr, vertices, batches);
    ASSERT_EQ(batches.size(), 2u) << "solids together, then the one texture";
    EXPECT_EQ(batches[1].texture, TextureId{7});
    EXPECT_EQ(batches[1].count, 6) << "an empty horizontal fill adds nothing";

    float area = 0.0f;
    // The last six vertices of the solid batch are the small square, drawn second. It lies below
    // the panel, so counting it would spoil both the area and the bounds check.
    for (int i = batches[0].first; i < batches[0].first + batches[0].count - 6; i += 3) {
        const glm::vec2 a = vertices[static_cast<std::size_t>(i)].position;
        const glm::vec2 b = vertices[static_cast<std::size_t>(i + 1)].position;
        const glm::vec2 c = vertices[static_cast<std::size_t>(i + 2)].position;
        // Half the absolute cross product is the triangle's area whichever way it is wound.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        for (glm::vec2 p : {a, b, c}) {
            EXPECT_TRUE(p.x >= -1e-3f && p.x <= 100.001f && p.y >= -1e-3f && p.y <= 40.001f);
        }
    }
    const float full = 100.0f * 40.0f;
    // The radius of 50 is cut to 20, and the corners lose four squares of side 20 less one full
    // circle: about 343 of 4000. The 1% tolerance leaves room for arcs made of straight pieces.
    const float corners_cut = (4.0f - 3.14159f) * 20.0f * 20.0f;
    EXPECT_NEAR(area, full - corners_cut, full * 0.01f);
}

}  // namespace
}  // namespace engine::render
