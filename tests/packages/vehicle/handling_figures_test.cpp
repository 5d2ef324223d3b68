/*
 * Measures how cars made from four stats drive and holds the figures to the ranges of a compact
 * car. The table gives both the cars and their expected ranking. Further tests check that
 * measuring is repeatable and that the report line keeps its wording and rounding.
 */
#include "packages/vehicle/handling_test.h"

#include <gtest/gtest.h>

#include <array>

namespace pkg::vehicle {
namespace {

struct Stats {
    float health, health_recovery, stamina, stamina_recovery;
};

// Row order matters, as the comparisons below name rows by index. The first three stats all rise
// in the order of rows 1, 0, 2, 3.
constexpr std::array<Stats, 4> kTable{{{0.5f, 0.5f, 0.5f, 0.5f},
                                       {0.2f, 0.3f, 0.4f, 0.6f},
                                       {0.8f, 0.7f, 0.9f, 0.6f},
                                       {1.0f, 1.0f, 1.0f, 1.0f}}};

TEST(HandlingFigures, EveryTableCarDrivesLikeACompactCarYetEachDiffers) {
    std::array<HandlingFigures, kTable.size()> figures;
    for (size_t i = 0; i < kTable.size(); ++i) {
        const Stats& s = kTable[i];
        figures[i] = MeasureHandling(FromStats(s.health, s.health_recovery, s.stamina, s.stamina_recovery));
        // Puts all of the car's figures into the message when a limit fails.
        SCOPED_TRACE(FormatHandlingLine(static_cast<int>(i), "table", figures[i]));
        EXPECT_GE(figures[i].turning_circle_m, 10.0f);
        EXPECT_LE(figures[i].turning_circle_m, 11.0f);
        EXPECT_GE(figures[i].stop_from_50_m, 9.0f);
        EXPECT_LE(figures[i].stop_from_50_m, 13.0f);
        EXPECT_GE(figures[i].zero_to_50_s, 2.8f);
        EXPECT_LE(figures[i].zero_to_50_s, 5.5f);
        EXPECT_GE(figures[i].top_speed_kmh, 145.0f);
        EXPECT_LE(figures[i].top_speed_kmh, 180.0f);
    }
    // Better brakes stop shorter and a stronger engine gets to 50 sooner, in table order.
    EXPECT_GT(figures[1].stop_from_50_m, figures[0].stop_from_50_m);
    EXPECT_GT(figures[0].stop_from_50_m, figures[2].stop_from_50_m);
    EXPECT_GT(figures[2].stop_from_50_m, figures[3].stop_from_50_m);
    EXPECT_GT(figures[1].zero_to_50_s, figures[2].zero_to_50_s);
    // The gap of 5 km/h makes sure the stats have an effect a player could notice.
    EXPECT_LT(figures[1].top_speed_kmh + 5.0f, figures[3].top_speed_kmh);
}

TEST(HandlingFigures, SameCarSameFigures) {
    const CarParams params = FromStats(0.3f, 0.6f, 0.2f, 0.9f);
    // Exact equality of floats is intended: the same parameters must give the same result to the
    // last bit.
    EXPECT_EQ(MeasureStopFrom50(params), MeasureStopFrom50(params));
    EXPECT_EQ(MeasureTurningCircle(params), MeasureTurningCircle(params));
}

TEST(HandlingFigures, LineFormat) {
    // Values chosen to round both ways at one decimal: 10.62 to 10.6, 4.36 to 4.4.
    const HandlingFigures f{10.62f, 11.04f, 4.36f, 160.0f};
    EXPECT_EQ(FormatHandlingLine(2, "Rocket", f),
              "car 2 Rocket: turning circle 10.6 m; stop from 50 km/h 11.0 m; 0-50 km/h 4.4 s; top speed 160.0 km/h");
}

}  // namespace
}  // namespace pkg::vehicle
