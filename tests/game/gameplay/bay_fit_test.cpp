/*
 * Checks how far a car's footprint sticks out of a parking bay and whether that stays within the
 * bay's tolerance, using poses whose answers follow by hand from half widths and half lengths.
 */
#include "game/gameplay/bay_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

constexpr glm::vec2 kCar{1.8f, 4.2f};

struct Pose {
    const char* what;
    glm::vec3 position;
    float headingDeg;
    float overhang_m;
};

TEST(BayFitTest, OverhangIsHowFarTheWorstCornerSticksOutOfTheLines) {
    BayFit bay;  // 2.7 x 5.5 at the origin, along +Z
    // Half sizes are 0.9 x 2.1 for the car and 1.35 x 2.75 for the bay. The worse axis counts: 0.9
    // - 1.35 = -0.45 beats 2.1 - 2.75 = -0.65, and a negative result is room to spare.
    const Pose poses[] = {
        {"square in the middle", {0, 0, 0}, 0, -0.45f},
        {"nose the other way", {0, 0, 0}, 180, -0.45f},
        {"0.5 m to the side", {0.5f, 0, 0}, 0, 0.05f},
        {"1 m too far in", {0, 0, 1.0f}, 0, 0.35f},
        {"across the bay", {0, 0, 0}, 90, 2.1f - 1.35f},
    };
    for (const Pose& p : poses) {
        const float a = p.headingDeg * 3.14159265f / 180.0f;
        EXPECT_NEAR(FootprintOverhang_m(bay, p.position, {std::sin(a), 0, std::cos(a)}, kCar),
                    p.overhang_m, 1e-4f)
            << p.what;
    }
}

TEST(BayFitTest, TheToleranceDecidesAndTheBayTurnsWithItsHeading) {
    BayFit bay;
    bay.position = {10, 0, 5};
    bay.forward = {1, 0, 0};  // the bay's long axis along +X
    bay.tolerance_m = 0.1f;
    EXPECT_TRUE(FootprintInBay(bay, {10.5f, 0.3f, 5}, {-1, 0, 0}, kCar)) << "height ignored";
    // Sideways 0.6 + 0.9 - 1.35 = 0.15 m over: too much for 0.1, accepted at 0.2.
    EXPECT_FALSE(FootprintInBay(bay, {10, 0, 5.6f}, {1, 0, 0}, kCar));
    bay.tolerance_m = 0.2f;
    EXPECT_TRUE(FootprintInBay(bay, {10, 0, 5.6f}, {1, 0, 0}, kCar));
    EXPECT_FALSE(FootprintInBay(bay, {10, 0, 5}, {0, 0, 1}, kCar)) << "standing across it";
}

}  // namespace
}  // namespace game
