// Trigger volumes in a real world: a tall static box with bodies driven through it.

#include "engine/physics/physics_world.h"
#include "world_builders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace engine::physics {
namespace {

using testing::BoxBody;

// The step counts in these tests rest on this value: 80 steps cover 80 * 0.0334 * 3 = 8.016 m,
// which takes a mover from x = -4 to just past +4.
constexpr float kDt = 0.0334f;
constexpr float kSpeed = 3.0f;  // m/s, ~0.1 m per step

// What one pair reported, one letter per step: E(nter), S(tay), L(eave), '.' (nothing).
std::string PairTrace(PhysicsWorld& world, ColliderId other, int steps, const std::function<void(int)>& before = {}) {
    // The callback runs ahead of each step, so a pose target set there is used by that same step.
    // Events are matched on the other collider alone, not on the trigger, and a later match in one
    // step overwrites an earlier one. The trace is therefore clear only while the collider meets a
    // single trigger.
    std::string trace;
    for (int i = 0; i < steps; ++i) {
        if (before) before(i);
        char c = '.';
        for (const TriggerEvent& e : world.Step(kDt)) {
            if (e.other_collider != other) continue;
            c = e.phase == TriggerPhase::Enter ? 'E' : e.phase == TriggerPhase::Stay ? 'S' : 'L';
        }
        trace += c;
    }
    return trace;
}

// "EEE.SS" -> "E.S" : the distinct runs, to compare sequences without exact step counts.
std::string Runs(const std::string& trace) {
    // Only neighbouring repeats collapse, so a pair that leaves and enters again still shows up:
    // "ESSLES" gives "ESLES".
    std::string runs;
    for (char c : trace) {
        if (runs.empty() || runs.back() != c) runs += c;
    }
    return runs;
}

class TriggerFixture : public ::testing::Test {
protected:
    // Without gravity a dynamic mover keeps its speed and its height with no ground under it. The
    // half extents make the gate 2 m wide in x, from -1 to +1, and 6 m tall.
    TriggerFixture() : world(testing::Weightless()) {
        BodyDef gate = BoxBody(BodyType::Static, {0, 0, 0}, {1, 3, 1}, /*trigger=*/true);
        gate_body = world.CreateBody(gate);
        gate_collider = ColliderOf(gate_body, true);
    }

    ColliderId ColliderOf(BodyId body, bool trigger = false) {
        // Bodies built by BoxBody have exactly one collider; find it through a ray.
        RayDef ray;
        // The ray drops from 10 m above the body to its centre, so no other collider that it can
        // hit may stand in that column. Leaving triggers out is what finds a mover inside the
        // gate, whose top at y = 3 the ray crosses first. A miss gives a default id, which callers
        // can test with IsNull.
        ray.from = world.GetPose(body).position + glm::vec3(0, 10, 0);
        ray.to = world.GetPose(body).position;
        ray.hit_triggers = trigger;
        auto hit = world.Raycast(ray);
        return hit ? hit->collider : ColliderId{};
    }

    // A 1 m box moving along +X through the gate at kSpeed.
    BodyId AddMover(BodyType type, float start_x) {
        BodyDef def = BoxBody(type, {start_x, 0, 0}, {0.5f, 0.5f, 0.5f});
        def.linear_velocity = {kSpeed, 0, 0};
        // The body must stay awake for the whole run, so that the step counts depend on its motion
        // alone.
        def.can_sleep = false;
        return world.CreateBody(def);
    }

    // Dynamic movers need nothing here, as their velocity carries them. A kinematic one gets an
    // absolute target for the end of the step: step 0 aims at -4 + 0.1002 = -3.8998. The start of
    // -4 is fixed in the formula, so the mover must have been added there.
    void Drive(BodyId mover, int step) {
        if (world.Type(mover) == BodyType::Kinematic) {
            world.MoveKinematic(mover, Pose{{-4.0f + kSpeed * kDt * float(step + 1), 0, 0}});
        }
    }

    PhysicsWorld world;
    BodyId gate_body;
    ColliderId gate_collider;
};

// Runs one pass with a dynamic mover, carried by its velocity, and one with a kinematic mover,
// placed by Drive. Both ways of moving have to give the same sequence.
class TriggerPassThrough : public TriggerFixture, public ::testing::WithParamInterface<BodyType> {};

TEST_P(TriggerPassThrough, EntersStaysEveryStepLeavesOnceAndNeverPushes) {
    const BodyId mover = AddMover(GetParam(), -4.0f);
    const ColliderId mover_collider = ColliderOf(mover);
    ASSERT_FALSE(mover_collider.IsNull());

    // The boxes touch once the mover's centre reaches -1.5, after 2.5 m or about 25 steps, and
    // part at +1.5, after 5.5 m or about 55 steps. With 80 steps there are quiet steps on both
    // sides, which the two dots in the expected runs need.
    const std::string trace = PairTrace(world, mover_collider, 80, [&](int i) { Drive(mover, i); });
    EXPECT_EQ(Runs(trace), ".ESL.") << trace;
    // Overlap spans 3 m of travel (trigger 2 m + mover 1 m) at 0.1 m per step.
    const auto stays = std::count(trace.begin(), trace.end(), 'S');
    // 3 m at 0.1002 m per step is about 29.9 steps, one of which reports Enter instead of Stay.
    // The tolerance of 2 takes up that step and the rounding at both edges.
    EXPECT_NEAR(stays, 30, 2) << trace;
    // A solid box in the way would change the speed or the height; neither may move here.
    EXPECT_NEAR(world.LinearVelocity(mover).x, kSpeed, 1e-4f);
    EXPECT_NEAR(world.GetPose(mover).position.y, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(MoverTypes, TriggerPassThrough,
                         ::testing::Values(BodyType::Dynamic, BodyType::Kinematic));

TEST_F(TriggerFixture, EventNamesBothBodiesAndColliders) {
    // Centred on the gate's face at x = -1, the mover overlaps it from the start, so the very
    // first step has to report the pair.
    const BodyId mover = AddMover(BodyType::Dynamic, -1.0f);
    const auto events = world.Step(kDt);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].trigger_body, gate_body);
    EXPECT_EQ(events[0].trigger_collider, gate_collider);
    EXPECT_EQ(events[0].other_body, mover);
    EXPECT_EQ(events[0].other_collider, ColliderOf(mover));
    // The world still holds the events of the last step after Step has returned them.
    EXPECT_EQ(world.TriggerEvents().size(), 1u);
}

TEST_F(TriggerFixture, CompoundBodyReportsEachColliderAsItPasses) {
    BodyDef def;
    def.type = BodyType::Dynamic;
    def.pose.position = {-4, 0, 0};
    def.linear_velocity = {kSpeed, 0, 0};
    // One definition serves for both colliders: push_back stores a copy, so moving the part to the
    // tail afterwards leaves the nose where it was.
    ColliderDef part;
    part.shape = ShapeDef::Box({0.25f, 0.25f, 0.25f});
    part.local.position = {0.75f, 0, 0};  // nose: enters first
    def.colliders.push_back(part);
    part.local.position = {-0.75f, 0, 0};  // tail
    def.colliders.push_back(part);
    world.CreateBody(def);

    // The nose's front face starts at x = -3 and meets the gate after 2 m, about step 20; the
    // tail's starts at -4.5 and needs 3.5 m, about step 35. The nose is out again after 4.5 m,
    // within the 50 steps, so collecting Enter alone keeps its Leave out of the list.
    std::vector<ColliderId> entered;
    for (int i = 0; i < 50; ++i) {  // to x = +1: by then the tail has entered too
        for (const TriggerEvent& e : world.Step(kDt)) {
            if (e.phase == TriggerPhase::Enter) entered.push_back(e.other_collider);
        }
    }
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_NE(entered[0], entered[1]);
    EXPECT_LT(entered[0].Key(), entered[1].Key());  // the nose was created first
}

// One row of the type table: who owns the trigger, what overlaps it, and whether that overlap
// should produce events.
struct PairCase {
    BodyType trigger_owner;
    BodyType other;
    bool reports;
};

class TriggerTypeRules : public ::testing::TestWithParam<PairCase> {};

// The two boxes overlap from x = 0 to 1 from the start and nothing drives them, so the body types
// alone decide the outcome. Two static bodies stay silent; a static body paired with a kinematic
// or dynamic one reports, whichever side owns the trigger.
TEST_P(TriggerTypeRules, NeedsOneNonStaticBody) {
    PhysicsWorld world(testing::Weightless());
    world.CreateBody(BoxBody(GetParam().trigger_owner, {0, 0, 0}, {1, 3, 1}, true));
    world.CreateBody(BoxBody(GetParam().other, {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}));
    int events = 0;
    for (int i = 0; i < 5; ++i) events += static_cast<int>(world.Step(kDt).size());
    // Only the presence of events is compared; their phases and number are left to the other
    // tests.
    EXPECT_EQ(events > 0, GetParam().reports);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerTypeRules,
                         ::testing::Values(PairCase{BodyType::Static, BodyType::Static, false},
                                           PairCase{BodyType::Static, BodyType::Kinematic, true},
                                           PairCase{BodyType::Static, BodyType::Dynamic, true},
                                           PairCase{BodyType::Kinematic, BodyType::Static, true},
                                           PairCase{BodyType::Dynamic, BodyType::Static, true}));

// Ways to end an overlap without the two boxes moving apart.
enum class Removal { DisableBody, DisableCollider, DisableTriggerCollider, DestroyBody };

class TriggerRemoval : public TriggerFixture, public ::testing::WithParamInterface<Removal> {};

TEST_P(TriggerRemoval, RemovedWhileInsideSendsNoLeaveAndComesBackAsEnter) {
    const BodyId mover = world.CreateBody(BoxBody(BodyType::Dynamic, {0, 0, 0}, {0.5f, 0.5f, 0.5f}));
    const ColliderId mover_collider = ColliderOf(mover);
    // The pair has to be known as inside before the removal, or the silence checked below would
    // prove nothing.
    EXPECT_EQ(PairTrace(world, mover_collider, 3), "ESS");

    const Removal removal = GetParam();
    // Destroying has no branch here because it can't be switched back on; that case takes its own
    // path below and returns before the second call.
    auto set = [&](bool on) {
        if (removal == Removal::DisableBody) world.SetEnabled(mover, on);
        if (removal == Removal::DisableCollider) world.SetEnabled(mover_collider, on);
        if (removal == Removal::DisableTriggerCollider) world.SetEnabled(gate_collider, on);
    };
    if (removal == Removal::DestroyBody) {
        world.DestroyBody(mover);
    } else {
        set(false);
    }
    // Events of all pairs are counted over three steps, so a Leave that came late would be caught
    // as well.
    int events = 0;
    for (int i = 0; i < 3; ++i) events += static_cast<int>(world.Step(kDt).size());
    EXPECT_EQ(events, 0);
    if (removal == Removal::DestroyBody) return;

    set(true);
    // Starting with Enter rather than Stay shows that the removal wiped the pair's history,
    // although the mover never left the gate's space.
    EXPECT_EQ(PairTrace(world, mover_collider, 2), "ES");
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerRemoval,
                         ::testing::Values(Removal::DisableBody, Removal::DisableCollider,
                                           Removal::DisableTriggerCollider, Removal::DestroyBody));

TEST_F(TriggerFixture, TriggerRidingOnAMovingBodyFollowsIt) {
    // A kinematic sensor box sweeps over a static post.
    BodyDef sensor = BoxBody(BodyType::Kinematic, {-4, 0, 0}, {0.5f, 0.5f, 0.5f}, true);
    const BodyId sensor_body = world.CreateBody(sensor);
    const BodyId post = world.CreateBody(BoxBody(BodyType::Static, {0, 0, 5}, {0.2f, 2, 0.2f}));
    // The gate is a trigger too and spans z = -1 to 1, where the sensor starts.
    world.Teleport(gate_body, Pose{{0, 0, -20}});  // out of the way
    int enters = 0;
    for (int i = 0; i < 80; ++i) {
        // The first target also shifts the sensor from z = 0 to the post's line at z = 5, while x
        // = -3.9 is still far from the post. The boxes then overlap while the sensor's x is within
        // 0.5 + 0.2 = 0.7 of zero, about 14 steps.
        world.MoveKinematic(sensor_body, Pose{{-4.0f + 0.1f * float(i + 1), 0, 5}});
        for (const TriggerEvent& e : world.Step(kDt)) {
            if (e.phase == TriggerPhase::Enter && e.other_body == post) ++enters;
        }
    }
    // All those overlapping steps may yield just one Enter, even though it is the trigger that
    // moves and the post that stands still.
    EXPECT_EQ(enters, 1);
}

}  // namespace
}  // namespace engine::physics
