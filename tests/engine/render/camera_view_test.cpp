// The lens's projection: a narrow screen keeps at least the horizontal angle asked for by widening
// the vertical one; a wide screen keeps its vertical angle.

#include "engine/render/camera_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

namespace engine::render {
namespace {

TEST(CameraView, NarrowScreensWidenTheVerticalAngleToKeepTheLeastAcross) {
    const struct {
        float aspect, minAcross_deg, across_deg, up_deg;
    } cases[] = {
        {16.0f / 9.0f, 55, 91.49f, 60},  // wide: the vertical angle holds, the least is exceeded
        {9.0f / 16.0f, 55, 55, 85.57f},  // portrait: the vertical angle widens
        {9.0f / 16.0f, 0, 35.98f, 60},   // no least asked: the sides close in
        {1.0f, 60, 60, 60},              // square: exactly at the least
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("aspect " + std::to_string(c.aspect) + ", least " +
                     std::to_string(c.minAcross_deg));
        CameraView view;
        view.lens.fieldOfView_deg = 60;
        view.lens.minHorizontalFieldOfView_deg = c.minAcross_deg;
        const glm::mat4 projection = ProjectionMatrix(view, c.aspect);
        EXPECT_NEAR(glm::degrees(2 * std::atan(1 / projection[0][0])), c.across_deg, 0.02f);
        EXPECT_NEAR(glm::degrees(2 * std::atan(1 / projection[1][1])), c.up_deg, 0.02f);
    }
}

}  // namespace
}  // namespace engine::render
