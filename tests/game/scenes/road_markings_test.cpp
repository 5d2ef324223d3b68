#include "game/scenes/road_markings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/gameplay/level_file_geometry.h"
#include "game/scenes/asphalt_wear.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

LevelPlan WithBays(std::vector<MarkingRecord> markings, PointRecord spot) {
    LevelPlan level;
    level.markings = std::move(markings);
    spot.kind = PointKind::Parking;
    level.points.push_back(spot);
    return level;
}

TEST(BayNumbers, RunAlongEachRowStoreyByStoreyAndCountABayPaintedTwiceOnce) {
    // A ground row of four bays facing +Z given out of order, the parking spot in it (painted as a
    // marking too); a row across from it, facing the other way; a bay on the first floor.
    PointRecord spot;
    spot.position = {5.4f, 0, 0};
    const LevelPlan level = WithBays({{{8.1f, 0, 0}, {2.7f, 5.5f}, 0},
                                      {{0, 3.5f, 0}, {2.7f, 5.5f}, 0},
                                      {{2.7f, 0, 0}, {2.7f, 5.5f}, 0},
                                      {{5.4f, 0, 0}, {2.7f, 5.5f}, 0},
                                      {{0, 0, 12}, {2.7f, 5.5f}, 180},
                                      {{0, 0, 0.4f}, {2.7f, 5.5f}, 0}},
                                     spot);
    std::vector<BayNumber> bays = NumberBays(level);
    ASSERT_EQ(bays.size(), 6u);
    const auto numberAt = [&](glm::vec3 p) {
        for (const BayNumber& b : bays)
            if (glm::length(b.position - p) < 0.01f) return b.number;
        return 0;
    };
    // The row at z about 0 (its bays a little out of line still share it), then the row at z 12,
    // then upstairs. Along the row the numbers rise from -X to +X ... or the other way, but in
    // order.
    const int first = numberAt({0, 0, 0.4f}), second = numberAt({2.7f, 0, 0}),
              third = numberAt({5.4f, 0, 0}), fourth = numberAt({8.1f, 0, 0});
    EXPECT_EQ(std::abs(fourth - first), 3);
    EXPECT_EQ(std::abs(second - first), 1);
    EXPECT_EQ(std::abs(third - second), 1);
    EXPECT_EQ(std::min(first, fourth), 1);
    EXPECT_EQ(numberAt({0, 0, 12}), 5);
    EXPECT_EQ(numberAt({0, 3.5f, 0}), 6);
}

TEST(BayNumbers, EveryShippedLevelNumbersItsBaysOneToN) {
    const GameContent& content = testing::ShippedContent();
    for (int list = 0; list < 5; ++list) {
        const auto kind = static_cast<LevelListKind>(list);
        for (int i = 0; i < content.Count(kind); ++i) {
            const LevelPlan& level = *content.Slot(kind, i).plan;
            std::set<int> numbers;
            for (const BayNumber& b : NumberBays(level)) numbers.insert(b.number);
            ASSERT_FALSE(numbers.empty()) << level.title;
            EXPECT_EQ(*numbers.begin(), 1) << level.title;
            EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size())) << level.title;
        }
    }
}

// Paint and stains lie on the surface and have no collider; still, a crossing in a bay or on the
// drive would read as a place to stop, and a stain off the lot would float over the grass.
TEST(RoadMarkings, CrossingsKeepOffBaysAndTheDriveAndWearStaysOnTheLot) {
    const GameContent& content = testing::ShippedContent();
    int crossings = 0;
    for (int list = 0; list < 5; ++list) {
        const auto kind = static_cast<LevelListKind>(list);
        for (int i = 0; i < content.Count(kind); ++i) {
            const LevelPlan& level = *content.Slot(kind, i).plan;
            const std::vector<RoutePose> drive = SampleRoute(level, 0.5f);
            for (const LaneCrossing& c : FindLaneCrossings(level)) {
                ++crossings;
                const SolidBox zebra =
                    BoxOf(c.position, {kLaneWidth_m, 0.1f, 2.6f}, c.lane_heading_deg);
                for (const BayNumber& bay : NumberBays(level))
                    EXPECT_FALSE(OverlapsInPlan(
                        zebra, BoxOf(bay.position, {bay.size.x, 1, bay.size.y}, bay.heading_deg)))
                        << level.title << ": bay " << bay.number;
                for (const RoutePose& pose : drive)
                    EXPECT_FALSE(OverlapsInPlan(zebra, CarBox(pose.position, pose.heading_deg)))
                        << level.title;
            }
            const std::vector<WearMark> wear = PlanAsphaltWear(level, 17);
            EXPECT_LE(wear.size(), static_cast<std::size_t>(kMaxOilStains + kMaxTyreTracks));
            const glm::vec2 half = level.ground.size / 2.0f;
            for (const WearMark& m : wear) {
                EXPECT_LE(std::abs(m.position.x - level.ground.center.x), half.x) << level.title;
                EXPECT_LE(std::abs(m.position.z - level.ground.center.y), half.y) << level.title;
            }
        }
    }
    EXPECT_GT(crossings, 10);  // the levels with traffic have them
}

TEST(AsphaltWear, TheSameSeedWearsALevelTheSameWayAndAnotherSeedOtherwise) {
    const LevelPlan& level = *testing::ShippedContent().Slot(LevelListKind::Easy, 9).plan;
    const auto positions = [&](std::uint32_t seed) {
        std::vector<glm::vec3> out;
        for (const WearMark& m : PlanAsphaltWear(level, seed)) out.push_back(m.position);
        return out;
    };
    EXPECT_EQ(positions(3), positions(3));
    EXPECT_NE(positions(3), positions(4));
    const std::vector<WearMark> marks = PlanAsphaltWear(level, 3);
    EXPECT_EQ(std::count_if(marks.begin(), marks.end(),
                            [](const WearMark& m) { return m.kind == WearMark::Kind::OilStain; }),
              kMaxOilStains);  // a full row of bays has room for every stain
}

}  // namespace
}  // namespace game
