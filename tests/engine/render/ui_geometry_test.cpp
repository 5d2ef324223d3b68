// Panel outlines: a band just inside the edge, each piece covered once (a see-through edge stays
// even), following rounded corners and squared where the band is wider than their radius.

#include <gtest/gtest.h>

#include <cmath>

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
