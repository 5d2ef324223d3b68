/*
 * Checks the geometry of partly filled UI images. HorizontalFill cuts a rect and its texture
 * coordinates by the same share, while RadialFillFan builds a triangle fan in the unit square for
 * a clockwise sweep from 12 o'clock. RadialFillCovers answers the same question for a single
 * point, so the last test holds the fan and the point check against each other.
 */
#include "engine/render/fill_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

// Adds up the triangles around the first point, each half the length of a cross product. Taking
// the absolute value per triangle makes the winding irrelevant, so reversed fans measure the same
// way. Fewer than three points give 0.
float FanArea(const std::vector<glm::vec2>& fan) {
    float area = 0.0f;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const glm::vec2 a = fan[i] - fan[0];
        const glm::vec2 b = fan[i + 1] - fan[0];
        area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
    }
    return area;
}

TEST(HorizontalFill, KeepsTheFilledPartOfRectAndUvs) {
    const UiRect rect{{10.0f, 20.0f}, {110.0f, 40.0f}};
    const glm::vec4 uv(0.2f, 0.0f, 0.6f, 1.0f);
    struct Case {
        float amount;
        bool reversed;
        float min_x, max_x, u0, u1;
    };
    // The rect is 100 wide and its u range 0.4 wide, so a quarter keeps 25 pixels and 0.1 of u: 10
    // to 35 and 0.2 to 0.3, or the right-hand end when reversed. Amounts outside 0 to 1 are
    // clamped.
    const Case cases[] = {
        {0.25f, false, 10.0f, 35.0f, 0.2f, 0.3f},  {0.25f, true, 85.0f, 110.0f, 0.5f, 0.6f},
        {1.0f, false, 10.0f, 110.0f, 0.2f, 0.6f},  {0.0f, false, 10.0f, 10.0f, 0.2f, 0.2f},
        {1.7f, false, 10.0f, 110.0f, 0.2f, 0.6f},  {-1.0f, true, 110.0f, 110.0f, 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        const FilledQuad q = HorizontalFill(rect, uv, c.amount, c.reversed);
        EXPECT_FLOAT_EQ(q.rect.min.x, c.min_x) << c.amount << (c.reversed ? " reversed" : "");
        EXPECT_FLOAT_EQ(q.rect.max.x, c.max_x) << c.amount;
        EXPECT_NEAR(q.uv.x, c.u0, 1e-6f) << c.amount;
        // uv holds the left and top edges in x and y, the right and bottom ones in z and w.
        EXPECT_NEAR(q.uv.z, c.u1, 1e-6f) << c.amount;
        EXPECT_EQ(q.rect.min.y, rect.min.y);
        EXPECT_EQ(q.uv.w, uv.w);
    }
}

TEST(RadialFill, FanCoversTheSweptShareOfTheSquare) {
    // At whole eighths the swept part of a square is exactly that share of its area.
    for (int eighths = 1; eighths <= 8; ++eighths) {
        const float amount = static_cast<float>(eighths) / 8.0f;
        EXPECT_NEAR(FanArea(RadialFillFan(amount)), amount, 1e-5f) << amount;
        EXPECT_NEAR(FanArea(RadialFillFan(amount, true)), amount, 1e-5f) << amount;
    }
    EXPECT_TRUE(RadialFillFan(0.0f).empty());
    // Between whole eighths the area differs from the amount: 0.3 sweeps 108 degrees and covers
    // about 0.291 of the square. So the two directions are compared with each other, not with 0.3.
    EXPECT_NEAR(FanArea(RadialFillFan(0.3f)), FanArea(RadialFillFan(0.3f, true)), 1e-6f);
}

TEST(RadialFill, SweepStartsAtTwelveAndGoesClockwise) {
    struct Case {
        glm::vec2 point;  // unit square, y down
        float amount;
        bool reversed;
        bool covered;
    };
    // Amounts sit just either side of the point's own angle. The point (0.6, 0.1) is about 14
    // degrees past 12, or 0.039 of a turn, so 0.05 covers it; its mirror image comes at about
    // 0.961. The centre is covered by any sweep above zero.
    const Case cases[] = {
        {{0.9f, 0.5f}, 0.26f, false, true},   // 3 o'clock is a quarter of the way round
        {{0.9f, 0.5f}, 0.24f, false, false},
        {{0.1f, 0.5f}, 0.26f, false, false},  // 9 o'clock needs three quarters
        {{0.1f, 0.5f}, 0.26f, true, true},    // ...unless the sweep runs the other way
        {{0.5f, 0.9f}, 0.51f, false, true},
        {{0.6f, 0.1f}, 0.05f, false, true},   // just right of 12
        {{0.4f, 0.1f}, 0.05f, false, false},  // just left of 12 comes last
        {{0.4f, 0.1f}, 1.0f, false, true},
        {{0.5f, 0.5f}, 0.01f, false, true},
        {{0.5f, 0.5f}, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RadialFillCovers(c.point, c.amount, c.reversed), c.covered)
            << c.point.x << "," << c.point.y << " amount " << c.amount << (c.reversed ? " reversed" : "");
    }
}

TEST(RadialFill, FanTrianglesLieInsideTheCoveredRegion) {
    for (float amount : {0.1f, 0.3f, 0.55f, 0.8f, 0.97f}) {
        for (bool reversed : {false, true}) {
            const std::vector<glm::vec2> fan = RadialFillFan(amount, reversed);
            for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
                // A centroid lies strictly inside its triangle, so rounding along the sweep's edge
                // cannot decide the result.
                const glm::vec2 centroid = (fan[0] + fan[i] + fan[i + 1]) / 3.0f;
                EXPECT_TRUE(RadialFillCovers(centroid, amount, reversed)) << amount << " triangle " << i;
                for (glm::vec2 p : {fan[i], fan[i + 1]}) {
                    EXPECT_TRUE(p.x >= -1e-6f && p.x <= 1.0f + 1e-6f && p.y >= -1e-6f && p.y <= 1.0f + 1e-6f);
                }
            }
        }
    }
}

}  // namespace
}  // namespace engine::render
