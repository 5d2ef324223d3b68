/*
 * Checks the waterfall on its own, without a service or a clock. It asks a list of networks in
 * turn and reports which one filled, a record of each try, the summed delay and, if none filled,
 * an error. Rates of 0 and 1 fix the outcome whatever the chance source draws; the last test uses
 * rates in between and relies on the seed.
 */
#include "packages/ads/waterfall.h"

#include <gtest/gtest.h>

namespace {

using pkg::ads::NetworkSettings;
using pkg::ads::SeededChance;
using pkg::ads::WaterfallTry;

NetworkSettings Network(const char* name, double fillRate, double failureRate, double latency_ms) {
    // The name is given at construction: assigning a C string to the default name makes GCC 12 at
    // -O3 raise a false -Wrestrict.
    NetworkSettings n{.name = name};
    n.fillRate = fillRate;
    n.loadFailureRate = failureRate;
    // Equal limits leave no range to draw from, so the delays add up to an exact sum.
    n.latencyMin_ms = n.latencyMax_ms = latency_ms;
    return n;
}

TEST(Waterfall, AsksInPriorityOrderUntilOneFillsAndAddsUpTheirTime) {
    SeededChance chance(3);
    const auto result = pkg::ads::RunWaterfall(
        {Network("A", 0, 0, 100), Network("B", 1, 0, 250), Network("C", 1, 0, 900)}, chance);
    ASSERT_TRUE(result.filledBy.has_value());
    EXPECT_EQ(*result.filledBy, 1u);
    ASSERT_EQ(result.tries.size(), 2u);
    EXPECT_EQ(result.tries[0].outcome, WaterfallTry::Outcome::NoFill);
    EXPECT_EQ(result.tries[1].outcome, WaterfallTry::Outcome::Filled);
    // 100 for A plus 250 for B. C is not asked once B has filled, so its 900 is not added.
    EXPECT_DOUBLE_EQ(result.latency_ms, 350);
}

TEST(Waterfall, NoFillAnywhereIsAFailureWithACodeAndAMessage) {
    struct Case {
        double failureRate;
        int code;
        const char* message;
    };
    for (const Case c : {Case{0, 509, "No fill"},
                         Case{1, 510, "Load failed (A: network error, B: network error)"}}) {
        SeededChance chance(3);
        const auto result = pkg::ads::RunWaterfall(
            {Network("A", 0, c.failureRate, 10), Network("B", 0, c.failureRate, 10)}, chance);
        EXPECT_FALSE(result.filledBy.has_value());
        EXPECT_EQ(result.tries.size(), 2u);
        EXPECT_EQ(result.error.code, c.code);
        // Searching from position 0 checks that the message begins with the expected text and
        // allows more after it.
        EXPECT_EQ(result.error.message.rfind(c.message, 0), 0u) << result.error.message;
    }
}

TEST(Waterfall, TheSameSeedGivesTheSameLoads) {
    const std::vector<NetworkSettings> networks{Network("A", 0.5, 0.2, 100),
                                                Network("B", 0.5, 0.1, 300)};
    // Each run moves its own source on, so fifty rounds compare the whole sequence of draws and
    // not just the first.
    SeededChance first(42), second(42);
    for (int i = 0; i < 50; ++i) {
        const auto a = pkg::ads::RunWaterfall(networks, first);
        const auto b = pkg::ads::RunWaterfall(networks, second);
        EXPECT_EQ(a.filledBy, b.filledBy);
        EXPECT_EQ(a.tries.size(), b.tries.size());
    }
}

}  // namespace
