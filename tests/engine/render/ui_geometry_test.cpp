// Panel outlines: a band just inside the edge, each piece covered once (a see-through edge stays
// even), following rounded corners and squared where the band is wider than their radius.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/render/ui_geometry_internal.h"

namespace engine::render {
namespace {

struct Drawn {
    float area = 0;
    int triangles = 0;
    bool inside = true;  // every vertex within the rect
};

// The outline's triangles alone: drawn from a list with a see-through fill, then told apart by
// colour.
Drawn OutlineOf(UiRect rect, float radius, float width) {
    UiDrawList list;
    list.Rect(rect, glm::vec4(0.0f), radius, width, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
    std::vector<UiVertex> vertices;
    std::vector<UiBatch> batches;
    BuildUiGeometry(list, nullptr, vertices, batches);
    Drawn out;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        if (vertices[i].colour.r == 0.0f) continue;  // the fill
        const glm::vec2 a = vertices[i].position, b = vertices[i + 1].position,
                        c = vertices[i + 2].position;
        out.area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
        ++out.triangles;
        for (const glm::vec2 p : {a, b, c})
            out.inside = out.inside && p.x >= rect.min.x - 1e-3f && p.y >= rect.min.y - 1e-3f &&
                         p.x <= rect.max.x + 1e-3f && p.y <= rect.max.y + 1e-3f;
    }
    return out;
}

TEST(UiOutline, CoversABandAsWideAsAskedOnceAndFollowsTheCorners) {
    const UiRect rect{{10.0f, 20.0f}, {110.0f, 80.0f}};  // 100 x 60
    // A corner ring drawn as 6 steps of a quarter turn: each step a slice of the annulus.
    const float slice = 0.5f * std::sin(3.14159265f / 12.0f);
    const struct {
        float radius, width, area;
    } cases[] = {
        {10, 2,
         2 * 80 * 2 + 2 * 40 * 2 + 24 * slice * (100 - 64)},  // rounded: sides plus corner rings
        {0, 3, 2 * 100 * 3 + 2 * 54 * 3},                     // square
        {1, 3, 2 * 100 * 3 + 2 * 54 * 3},                     // wider than the corners: square
        {10, 40, 100 * 60},  // wider than half the rect: it fills it, once
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("radius " + std::to_string(c.radius) + " width " + std::to_string(c.width));
        const Drawn d = OutlineOf(rect, c.radius, c.width);
        EXPECT_NEAR(d.area, c.area, 0.05f) << "each part of the band once, nothing inside it";
        EXPECT_TRUE(d.inside) << "just inside the edge, never outside it";
    }
    EXPECT_EQ(OutlineOf(rect, 10, 0).triangles, 0) << "no width, no outline";
}

}  // namespace
}  // namespace engine::render

namespace engine::render {
namespace {

// A turned image: its corners go round the rect's centre, clockwise on screen, uvs with them.
TEST(UiImageTurn, CornersTurnRoundTheCentreWithTheirUvs) {
    const UiRect rect{{100.0f, 50.0f}, {140.0f, 70.0f}};  // 40 x 20, centre (120, 60)
    const struct {
        float deg;
        glm::vec2 topLeft;  // where the picture's top-left corner (uv 0, 0) lands
    } cases[] = {{0, {100, 50}}, {90, {130, 40}}, {180, {140, 70}}, {-90, {110, 80}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("turned " + std::to_string(c.deg));
        UiDrawList list;
        UiImage image;
        image.rect = rect;
        image.rotation_rad = glm::radians(c.deg);
        list.Image(image);
        std::vector<UiVertex> vertices;
        std::vector<UiBatch> batches;
        BuildUiGeometry(list, nullptr, vertices, batches);
        ASSERT_EQ(vertices.size(), 6u);
        float area = 0;
        for (std::size_t i = 0; i < vertices.size(); i += 3) {
            const glm::vec2 a = vertices[i].position, b = vertices[i + 1].position,
                            d = vertices[i + 2].position;
            area += std::abs((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x)) * 0.5f;
        }
        EXPECT_NEAR(area, 40 * 20, 0.01f);
        bool found = false;
        for (const UiVertex& v : vertices) {
            if (v.uv != glm::vec2(0.0f)) continue;
            found = true;
            EXPECT_NEAR(v.position.x, c.topLeft.x, 1e-3f);
            EXPECT_NEAR(v.position.y, c.topLeft.y, 1e-3f);
        }
        EXPECT_TRUE(found);
    }
}

}  // namespace
}  // namespace engine::render
