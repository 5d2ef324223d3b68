#include "packages/traffic/loop_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace pkg::traffic {
namespace {

TEST(LoopPath, StraightLegsRoundedCornersAndSmoothHeading) {
    // A 40 x 20 m rectangle: the path is its perimeter with 6 m corner arcs.
    const std::vector<glm::vec3> corners{{-20, 0, -10}, {20, 0, -10}, {20, 0, 10}, {-20, 0, 10}};
    const LoopPath path(corners, 6.0f);
    const float pi = 3.14159265f;
    EXPECT_NEAR(path.Length(), 120.0f - 8 * 6.0f + 2 * pi * 6.0f, 0.05f);

    // Distance 0 is the middle of the first corner's arc; wrapping works both ways.
    const glm::vec3 start = path.At(0.0f).position;
    EXPECT_NEAR(glm::length(start - corners[0]), 6.0f * (std::sqrt(2.0f) - 1.0f), 0.02f);
    EXPECT_NEAR(glm::length(path.At(path.Length()).position - start), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(path.At(-1.0f).position - path.At(path.Length() - 1.0f).position), 0.0f, 1e-3f);

    glm::vec3 previous_tangent = path.At(0.0f).tangent;
    float on_first_leg = 0.0f;
    for (float s = 0.0f; s < path.Length(); s += 0.1f) {
        const LoopPath::Sample sample = path.At(s);
        EXPECT_NEAR(glm::length(sample.tangent), 1.0f, 1e-4f);
        // Heading turns gradually: 0.1 m along a 6 m arc is under a degree.
        EXPECT_GT(glm::dot(sample.tangent, previous_tangent), std::cos(0.02f)) << "at " << s;
        EXPECT_GT(glm::dot(glm::normalize(path.At(s + 0.05f).position - sample.position), sample.tangent), 0.999f);
        if (std::fabs(sample.position.x) < 14.0f && sample.position.z < 0.0f) {
            EXPECT_NEAR(sample.position.z, -10.0f, 1e-4f);  // the leg is straight
            on_first_leg += 0.1f;
        }
        previous_tangent = sample.tangent;
    }
    EXPECT_NEAR(on_first_leg, 28.0f, 0.2f);
}

TEST(LoopPath, ShortLegsShrinkTheCorners) {
    const LoopPath tight({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, 6.0f);
    // Arcs can take at most half of each 2 m leg: a full circle of radius 1.
    EXPECT_NEAR(tight.Length(), 2 * 3.14159265f * 1.0f, 0.02f);
}

TEST(LoopPath, TooFewDistinctPointsGiveAnEmptyPath) {
    EXPECT_EQ(LoopPath({{0, 0, 0}, {5, 0, 0}}).Length(), 0.0f);
    EXPECT_EQ(LoopPath({{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {0, 0, 0}}).Length(), 0.0f);
    EXPECT_EQ(LoopPath().At(3.0f).position, glm::vec3(0.0f));
}

}  // namespace
}  // namespace pkg::traffic
