/*
 * Checks the steering arithmetic as plain function calls, with no car or world: the split of one
 * steer angle between two front wheels, the lock at a given speed, and the rate limit.
 */
#include "packages/vehicle/steering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pkg::vehicle {
namespace {

TEST(Steering, AckermannWheelsShareOneTurningCentreOnTheRearAxleLine) {
    const float wheelbase = 2.55f, track = 1.48f;
    for (float centre : {0.1f, 0.35f, 0.58f, -0.35f}) {
        const FrontWheelAngles a = AckermannAngles(centre, wheelbase, track);
        // A positive angle steers right, making the right wheel the inner one; for left turns the
        // signs flip so both values stay positive.
        const float inner = centre > 0 ? a.right : -a.left;
        const float outer = centre > 0 ? a.left : -a.right;
        EXPECT_GT(inner, outer);
        EXPECT_GT(outer, 0.0f);
        // Each wheel's perpendicular meets the rear axle line at the same distance from the centre line.
        const float centre_radius = wheelbase / std::tan(std::fabs(centre));
        // At 0.35 rad the radius is about 6.99 m, giving roughly 0.388 rad inside and 0.319 rad
        // outside.
        EXPECT_NEAR(wheelbase / std::tan(inner) + 0.5f * track, centre_radius, 1e-3f);
        EXPECT_NEAR(wheelbase / std::tan(outer) - 0.5f * track, centre_radius, 1e-3f);
    }
    EXPECT_EQ(AckermannAngles(0.0f, wheelbase, track).left, 0.0f);
}

TEST(Steering, LockFadesWithSpeedAndWheelsTurnAtAFiniteRate) {
    const CarParams params;
    const float full = SteerLock(params, 0.0f);
    EXPECT_NEAR(full, params.max_steer_deg * 3.14159265f / 180.0f, 1e-6f);
    EXPECT_EQ(SteerLock(params, params.steer_fade_start_kmh / 3.6f), full);
    EXPECT_LT(SteerLock(params, 60.0f / 3.6f), full);
    EXPECT_NEAR(SteerLock(params, -200.0f / 3.6f), full * params.high_speed_steer_fraction, 1e-6f);

    float steer = 0.0f;
    steer = ApproachSteer(steer, 1.0f, 3.0f, 0.1f);
    EXPECT_NEAR(steer, 0.3f, 1e-6f);
    // 0.3 goes to 0.6, 0.9, then stops at exactly 1 without overshooting.
    for (int i = 0; i < 10; ++i) steer = ApproachSteer(steer, 1.0f, 3.0f, 0.1f);
    EXPECT_EQ(steer, 1.0f);
}

}  // namespace
}  // namespace pkg::vehicle
