/*
 * Feeds a table of driver inputs to ResolvePedals and compares the gear, drive and brake that come
 * back. Each row is one situation for an automatic or a manual box, and runs as a test of its own.
 * The function is given the current gear and returns the next one, so a row needs no earlier
 * steps.
 */
#include "packages/vehicle/gearbox.h"

#include <gtest/gtest.h>

namespace pkg::vehicle {
namespace {

struct PedalCase {
    const char* what;
    bool automatic;
    Gear gear;
    float speed;  // m/s along the nose
    float throttle;
    bool brake;
    // Gear, drive, brake in that order. Drive carries a sign, negative for backwards, while brake
    // is a positive amount.
    Pedals expected;
};

class PedalTable : public ::testing::TestWithParam<PedalCase> {};

TEST_P(PedalTable, Resolves) {
    const PedalCase& c = GetParam();
    const Pedals got = ResolvePedals(c.automatic, c.gear, c.speed, c.throttle, c.brake);
    // The row's description goes into each message, because the generated test names don't say
    // which case failed.
    EXPECT_EQ(got.gear, c.expected.gear) << c.what;
    EXPECT_FLOAT_EQ(got.drive, c.expected.drive) << c.what;
    EXPECT_FLOAT_EQ(got.brake, c.expected.brake) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Gearbox, PedalTable,
    ::testing::Values(
        PedalCase{"auto: forward from rest drives", true, Gear::Drive, 0.0f, 0.6f, false, {Gear::Drive, 0.6f, 0}},
        PedalCase{"auto: back from rest engages reverse", true, Gear::Drive, 0.2f, -0.7f, false, {Gear::Reverse, -0.7f, 0}},
        PedalCase{"auto: back while rolling forward brakes", true, Gear::Drive, 5.0f, -0.7f, false, {Gear::Drive, 0, 0.7f}},
        PedalCase{"auto: forward while reversing brakes", true, Gear::Reverse, -3.0f, 0.5f, false, {Gear::Reverse, 0, 0.5f}},
        PedalCase{"auto: forward from rest in reverse drives", true, Gear::Reverse, -0.1f, 0.5f, false, {Gear::Drive, 0.5f, 0}},
        PedalCase{"auto: holding back keeps reversing", true, Gear::Reverse, -4.0f, -1.0f, false, {Gear::Reverse, -1.0f, 0}},
        PedalCase{"auto: dead zone does nothing", true, Gear::Reverse, 0.0f, 0.01f, false, {Gear::Reverse, 0, 0}},
        PedalCase{"auto: brake button wins", true, Gear::Drive, 5.0f, 1.0f, true, {Gear::Drive, 0, 1.0f}},
        PedalCase{"manual: drive forward", false, Gear::Drive, 0.0f, 0.8f, false, {Gear::Drive, 0.8f, 0}},
        PedalCase{"manual: back brakes, never reverses", false, Gear::Drive, 0.0f, -1.0f, false, {Gear::Drive, 0, 1.0f}},
        PedalCase{"manual: throttle in reverse goes back", false, Gear::Reverse, 0.0f, 0.8f, false, {Gear::Reverse, -0.8f, 0}},
        PedalCase{"manual: neutral gives no drive", false, Gear::Neutral, 0.0f, 1.0f, false, {Gear::Neutral, 0, 0}},
        PedalCase{"manual: neutral still brakes", false, Gear::Neutral, 3.0f, -0.5f, false, {Gear::Neutral, 0, 0.5f}}));

}  // namespace
}  // namespace pkg::vehicle
