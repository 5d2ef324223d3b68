/*
 * Feeds handmade overlap lists to TriggerTracker, with no physics world behind it, and checks the
 * events that come out. Each call to Advance plays one step: a pair that is new since the last
 * call gives Enter, a repeated one Stay and a missing one Leave. The tracker carries the pairs
 * from call to call, so every check depends on the calls before it in the same test.
 */
#include "engine/physics/trigger_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::physics {
namespace {

// Collider and body share one index, so a check on either id tells which pair an event belongs to.
OverlapPair Pair(uint32_t trigger, uint32_t other) {
    return {ColliderId{trigger, 1}, ColliderId{other, 1}, BodyId{trigger, 1}, BodyId{other, 1}};
}

std::vector<TriggerEvent> Advance(TriggerTracker& tracker, std::vector<OverlapPair> now) {
    std::vector<TriggerEvent> events;
    tracker.Update(now, events);
    return events;
}

TEST(TriggerTracker, EnterStayLeaveMergedInPairOrder) {
    TriggerTracker tracker;
    // Unsorted with a duplicate, as contact manifolds deliver them.
    auto events = Advance(tracker, {Pair(2, 9), Pair(1, 5), Pair(2, 9)});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].trigger_collider.index, 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Enter);
    EXPECT_EQ(events[1].trigger_collider.index, 2u);
    EXPECT_EQ(events[1].other_body.index, 9u);

    // Against the last call, 1-5 is gone, 1-7 is new and 2-9 repeats. The Leave is sorted in among
    // the others by pair, not put at the end.
    events = Advance(tracker, {Pair(2, 9), Pair(1, 7)});
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].other_collider.index, 5u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Leave);
    EXPECT_EQ(events[1].other_collider.index, 7u);
    EXPECT_EQ(events[1].phase, TriggerPhase::Enter);
    EXPECT_EQ(events[2].phase, TriggerPhase::Stay);

    EXPECT_EQ(Advance(tracker, {}).size(), 2u);  // both leave
    EXPECT_TRUE(Advance(tracker, {}).empty());
}

TEST(TriggerTracker, ForgottenPairLeavesSilentlyAndReentersFresh) {
    TriggerTracker tracker;
    Advance(tracker, {Pair(1, 5), Pair(1, 6)});
    // Forgetting comes before the next update, which would otherwise see 1-5 missing and report a
    // Leave.
    tracker.Forget(ColliderId{5, 1});
    auto events = Advance(tracker, {Pair(1, 6)});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Stay);

    events = Advance(tracker, {Pair(1, 5), Pair(1, 6)});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, TriggerPhase::Enter);

    tracker.Forget(ColliderId{1, 1});  // forgetting the trigger side works too
    EXPECT_EQ(tracker.PairCount(), 0);
}

}  // namespace
}  // namespace engine::physics
