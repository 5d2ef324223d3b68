// The screen-to-linear curves the renderer decodes colours and encodes pictures with.

#include "engine/render/colour_space.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

TEST(ColourSpace, EveryScreenLevelComesBackAfterTheTripThroughLinear) {
    for (int level = 0; level < 256; ++level) {
        const float screen = static_cast<float>(level) / 255.0f;
        EXPECT_NEAR(LinearToSrgb(SrgbToLinear(screen)) * 255.0f, static_cast<float>(level), 0.01f)
            << level;
    }
    // Black and white map to themselves, 0.02 lies on the curve's straight toe, where decoding
    // divides by 12.92, and 0.5 lies on the power part: ((0.5 + 0.055) / 1.055)^2.4 is about
    // 0.214.
    const struct {
        float screen, linear;
    } known[] = {
        {0.0f, 0.0f}, {0.02f, 0.02f / 12.92f}, {0.5f, 0.2140f}, {0.7354f, 0.5f}, {1.0f, 1.0f}};
    for (const auto& k : known) {
        EXPECT_NEAR(SrgbToLinear(k.screen), k.linear, 5e-4f) << k.screen;
    }
    // Encoding clamps, so anything below black gives exactly 0 and anything above white exactly 1.
    EXPECT_EQ(LinearToSrgb(-0.5f), 0.0f);
    EXPECT_EQ(LinearToSrgb(3.0f), 1.0f);
}

TEST(ColourSpace, ValuesAboveWhiteFollowTheCurveOnAndColoursGoPerChannel) {
    // Decoding does not clamp; the power formula runs on past 1: (2.055 / 1.055)^2.4 is about
    // 4.95.
    EXPECT_NEAR(SrgbToLinear(2.0f), 4.95f, 0.01f) << "a glow twice white on screen";
    EXPECT_LT(SrgbToLinear(1.001f), 1.01f) << "continuous at white";
    const glm::vec3 orange = SrgbToLinear(glm::vec3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(orange, glm::vec3(1.0f, SrgbToLinear(0.5f), 0.0f));
}

}  // namespace
}  // namespace engine::render
