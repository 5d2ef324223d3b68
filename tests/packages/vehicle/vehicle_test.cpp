// The car on a real PhysicsWorld at the game's step, through the package's public API.

#include "packages/vehicle/vehicle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <glm/geometric.hpp>

namespace pkg::vehicle {
namespace {

namespace physics = engine::physics;

constexpr float kDt = 0.0334f;

// Rounds to the nearest whole step, so 1 s is 30 steps and 10 s is 299.
int Steps(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

// Leaves height out, so the suspension settling does not count as drift.
float Planar(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class VehicleTest : public ::testing::Test {
protected:
    // A flat ground; optionally a 10 % ramp further along +X, rising toward +Z.
    VehicleTest() {
        // Box takes half extents, so a slab centred at y = -1 with half height 1 has its top at y
        // = 0, the ground level the height checks rely on.
        physics::BodyDef ground;
        ground.pose.position = {0, -1, 0};
        physics::ColliderDef slab;
        slab.shape = physics::ShapeDef::Box({100, 1, 100});
        ground.colliders.push_back(slab);
        world.CreateBody(ground);
    }

    // The pose is where the car stands on the surface, not its body centre: the default suits the
    // ground at y = 0 and the ramp test passes a point on the slab's top. A second call builds the
    // new car before the old one is destroyed, and references to the old one then dangle.
    Vehicle& Spawn(const physics::Pose& pose = {}, CarParams params = {}) {
        VehicleDef def;
        def.params = params;
        def.pose = pose;
        car = std::make_unique<Vehicle>(world, def);
        return *car;
    }

    physics::Pose AddRamp() {
        const float slope = std::atan(0.1f);
        const glm::quat tilt = glm::angleAxis(-slope, glm::vec3(1, 0, 0));  // nose up toward +Z
        physics::BodyDef ramp;
        // The slab spans x from 26 to 34, well away from the cars that start at the origin. Its
        // centre is at ground level, so the lower half is sunk and the upper half rises out of the
        // ground.
        ramp.pose.position = {30, 0, 0};
        ramp.pose.rotation = tilt;
        physics::ColliderDef slab;
        slab.shape = physics::ShapeDef::Box({4, 0.5f, 15});
        ramp.colliders.push_back(slab);
        world.CreateBody(ramp);
        return {ramp.pose.position + tilt * glm::vec3(0, 0.5f, 0), tilt};  // its top surface centre
    }

    void Drive(const VehicleControls& controls, int steps) {
        for (int i = 0; i < steps; ++i) {
            // The car acts first and the world then integrates that same step. DriveAt and
            // ScriptedRunHash keep this order too.
            car->FixedStep(kDt, controls);
            world.Step(kDt);
        }
    }

    // Throttle from a proportional speed hold, m/s.
    void DriveAt(float speed, float steer, int steps, const std::function<void()>& each = {}) {
        VehicleControls controls;
        controls.steer = steer;
        for (int i = 0; i < steps; ++i) {
            // Full throttle until the car is within 2 m/s of the target, then proportionally less.
            // At the target the throttle is zero, so steady drag leaves the car a little short,
            // and callers allow a tolerance.
            controls.throttle = std::clamp((speed - car->SpeedMs()) * 0.5f, -1.0f, 1.0f);
            car->FixedStep(kDt, controls);
            world.Step(kDt);
            // Runs after the world step, so the callback sees the state that step produced.
            if (each) each();
        }
    }

    // Declared before car, so it is destroyed after it and the car never outlives the world it was
    // built on.
    physics::PhysicsWorld world;
    std::unique_ptr<Vehicle> car;
};

TEST_F(VehicleTest, StandsStillWithoutDriftOrShaking) {
    Spawn();
    // Lets the suspension settle first, so the reference pose is a car at rest and not one still
    // dropping.
    Drive({}, Steps(1.0f));
    ASSERT_EQ(car->WheelsInContact(), 4);
    const physics::Pose start = car->Pose();
    float max_rise = 0.0f;
    for (int i = 0; i < Steps(10.0f); ++i) {
        Drive({}, 1);
        // Height is checked at every step, since a shake that ends where it began would not show
        // in a start-to-end comparison. The absolute value counts sinking as well as rising.
        max_rise = std::max(max_rise, std::fabs(car->Pose().position.y - start.position.y));
    }
    EXPECT_LT(Planar(car->Pose().position, start.position), 0.01f);
    EXPECT_LT(max_rise, 0.005f);
    EXPECT_LT(glm::length(world.AngularVelocity(car->ChassisBody())), 0.01f);
    EXPECT_TRUE(car->Held());
}

TEST_F(VehicleTest, FullLockAt30KmhKeepsAllWheelsDown) {
    Spawn();
    // Gets up to speed in a straight line first, so the steering is tested at 30 km/h and not
    // during the run-up.
    DriveAt(30.0f / 3.6f, 0.0f, Steps(6.0f));
    ASSERT_NEAR(car->SpeedKmh(), 30.0f, 1.5f);
    int lifted_steps = 0;
    float lowest_up = 1.0f;
    DriveAt(30.0f / 3.6f, 1.0f, Steps(6.0f), [&] {
        if (car->WheelsInContact() < 4) ++lifted_steps;
        // The y part of the body's up axis is the cosine of its total tilt, so the smallest value
        // is the worst lean, pitch included.
        lowest_up = std::min(lowest_up, (car->BodyPose().rotation * glm::vec3(0, 1, 0)).y);
    });
    EXPECT_EQ(lifted_steps, 0);
    EXPECT_GT(lowest_up, std::cos(8.0f * 3.14159265f / 180.0f));  // rolls under 8 degrees
    EXPECT_GT(car->SpeedKmh(), 15.0f);  // it turned, it did not spin out and stop
}

TEST_F(VehicleTest, BrakeHoldsOnATenPercentRamp) {
    const physics::Pose ramp = AddRamp();
    for (float heading : {0.0f, 3.14159265f}) {  // nose uphill, then downhill
        // The heading is multiplied on the right, so it turns the car about the ramp's own normal
        // and the wheels stay flush with the slope both ways.
        Spawn({ramp.position, ramp.rotation * glm::angleAxis(heading, glm::vec3(0, 1, 0))});
        VehicleControls brake;
        brake.brake = true;
        Drive(brake, Steps(1.0f));
        const glm::vec3 start = car->Pose().position;
        Drive(brake, Steps(10.0f));
        // Full 3D distance here, because a slide down the slope also changes height.
        EXPECT_LT(glm::length(car->Pose().position - start), 0.02f) << "heading " << heading;
        EXPECT_EQ(car->WheelsInContact(), 4);
    }
}

TEST_F(VehicleTest, BarelyPressedThrottleCreeps) {
    Spawn();
    Drive({}, Steps(1.0f));
    const glm::vec3 start = car->Pose().position;
    VehicleControls feather;
    feather.throttle = 0.05f;
    Drive(feather, Steps(5.0f));
    const float moved = car->Pose().position.z - start.z;
    // Over 5 s these bounds mean an average of roughly 0.2 to 2 m/s: the car must move, but not
    // pull away.
    EXPECT_GT(moved, 1.0f);
    EXPECT_LT(moved, 10.0f);
    EXPECT_GT(car->SpeedKmh(), 1.0f);
    EXPECT_LT(car->SpeedKmh(), 8.0f);
}

TEST_F(VehicleTest, AutomaticReversesFromRestButBrakesWhileRolling) {
    Spawn();
    Drive({}, Steps(1.0f));
    VehicleControls back;
    back.throttle = -1.0f;
    Drive(back, Steps(2.0f));
    EXPECT_EQ(car->CurrentGear(), Gear::Reverse);
    EXPECT_LT(car->SpeedMs(), -1.0f);
    EXPECT_LT(car->Pose().position.z, -1.0f);

    // The car is still rolling backwards here, so this also makes the automatic go from Reverse
    // back to Drive.
    DriveAt(20.0f / 3.6f, 0.0f, Steps(6.0f));
    ASSERT_EQ(car->CurrentGear(), Gear::Drive);
    // Holding back now brakes first; reverse only comes once the car has (nearly) stopped.
    float last_speed = car->SpeedMs();
    int steps_braking = 0;
    // Stops at the threshold because the change to Reverse is allowed below it. The step limit
    // ends the loop if the car fails to slow down.
    while (car->SpeedMs() > kNearlyStoppedMs && steps_braking < Steps(5.0f)) {
        Drive(back, 1);
        EXPECT_EQ(car->CurrentGear(), Gear::Drive);
        // Braking must never let the speed rise, not even for a single step.
        EXPECT_LE(car->SpeedMs(), last_speed);
        last_speed = car->SpeedMs();
        ++steps_braking;
    }
    // Time enough to finish stopping, change gear and pick up speed backwards.
    Drive(back, Steps(2.0f));
    EXPECT_EQ(car->CurrentGear(), Gear::Reverse);
    EXPECT_LT(car->SpeedMs(), -0.5f);
}

TEST_F(VehicleTest, ManualMovesOnlyInTheSelectedDirection) {
    Spawn();
    // Turning the automatic off leaves the car in Drive, which the first part of the test depends
    // on.
    car->SetAutomaticGear(false);
    Drive({}, Steps(1.0f));
    const glm::vec3 start = car->Pose().position;
    VehicleControls back;
    back.throttle = -1.0f;
    Drive(back, Steps(2.0f));  // brakes only, in Drive
    EXPECT_EQ(car->CurrentGear(), Gear::Drive);
    EXPECT_LT(Planar(car->Pose().position, start), 0.01f);

    car->SetGear(Gear::Neutral);
    VehicleControls gas;
    gas.throttle = 1.0f;
    Drive(gas, Steps(2.0f));
    EXPECT_LT(Planar(car->Pose().position, start), 0.01f);

    // In manual, throttle pushes the way the gear points, so the same positive input that did
    // nothing in Neutral now drives backwards.
    car->SetGear(Gear::Reverse);
    Drive(gas, Steps(2.0f));
    EXPECT_LT(car->SpeedMs(), -1.0f);
    EXPECT_LT(car->Pose().position.z, start.z - 1.0f);
}

TEST_F(VehicleTest, ResetStandsTheCarUprightWhereItIsWithItsHeading) {
    Spawn();
    DriveAt(15.0f / 3.6f, 0.6f, Steps(3.0f));
    // Knock it onto its side in the air.
    physics::Pose tipped = car->BodyPose();
    const float heading = YawOf(tipped);
    tipped.position.y += 1.0f;
    // Rolls the car about 74 degrees round its own nose axis, then applies the heading. The roll
    // leaves the nose direction alone, so the heading is still the one Reset has to restore.
    tipped.rotation = glm::angleAxis(heading, glm::vec3(0, 1, 0)) * glm::angleAxis(1.3f, glm::vec3(0, 0, 1));
    world.Teleport(car->ChassisBody(), tipped);
    // Gives Reset some spin to clear; the check below expects exactly zero.
    world.SetAngularVelocity(car->ChassisBody(), {2, 0, 0});

    car->Reset();
    const physics::Pose after = car->Pose();
    EXPECT_GT((after.rotation * glm::vec3(0, 1, 0)).y, 0.9999f);
    EXPECT_NEAR(YawOf(after), heading, 1e-4f);
    EXPECT_LT(Planar(after.position, tipped.position), 0.5f);
    EXPECT_GT(after.position.y, 0.0f);  // lifted clear...
    EXPECT_LT(after.position.y, 0.1f);  // ...but only just
    EXPECT_EQ(car->SpeedMs(), 0.0f);
    EXPECT_EQ(glm::length(world.AngularVelocity(car->ChassisBody())), 0.0f);

    const glm::vec3 landed = car->Pose().position;
    // The car drops the last few centimetres and must land on all four wheels without sliding.
    Drive({}, Steps(1.0f));
    EXPECT_EQ(car->WheelsInContact(), 4);
    EXPECT_LT(Planar(car->Pose().position, landed), 0.02f);
}

TEST_F(VehicleTest, DisabledChassisParksTheCarAndComesBackWithoutAJolt) {
    Spawn();
    DriveAt(10.0f / 3.6f, 0.0f, Steps(3.0f));
    // Taken while the car is rolling, so the later comparison shows that the body keeps its speed
    // through being disabled.
    const glm::vec3 velocity = world.LinearVelocity(car->ChassisBody());
    const physics::Pose parked = car->BodyPose();
    world.SetEnabled(car->ChassisBody(), false);
    // The car is still stepped while its body is disabled, and this must not move it at all, hence
    // the exact comparison.
    Drive({}, Steps(2.0f));
    EXPECT_EQ(car->BodyPose().position, parked.position);
    world.SetEnabled(car->ChassisBody(), true);
    EXPECT_LT(glm::length(world.LinearVelocity(car->ChassisBody()) - velocity), 1e-4f);
    VehicleControls gas;
    gas.throttle = 0.3f;
    // Checks every step, as a jolt on waking could be over within a few of them.
    for (int i = 0; i < 10; ++i) {
        Drive(gas, 1);
        EXPECT_NEAR(car->BodyPose().position.y, parked.position.y, 0.01f);
        EXPECT_EQ(car->WheelsInContact(), 4);
    }
}

TEST_F(VehicleTest, WheelsStandOnGroundInsideTriggerVolumes) {
    physics::BodyDef spot;
    // The volume reaches from the ground up to 3 m and covers z from 5 to 11, right across the
    // car's path.
    spot.pose.position = {0, 1.5f, 8};
    physics::ColliderDef volume;
    volume.shape = physics::ShapeDef::Box({2, 1.5f, 3});
    volume.is_trigger = true;
    spot.colliders.push_back(volume);
    const physics::BodyId spot_body = world.CreateBody(spot);

    Spawn();
    bool entered = false;
    int steps_inside_without_ground = 0;
    DriveAt(2.0f, 0.0f, Steps(6.0f), [&] {
        for (const physics::TriggerEvent& e : world.TriggerEvents()) {
            if (e.trigger_body == spot_body && e.other_body == car->ChassisBody() &&
                e.phase == physics::TriggerPhase::Enter) {
                entered = true;
            }
        }
        // Counting starts at the Enter event, so steps before it, such as settling after the
        // spawn, are left out. It goes on to the end of the drive, since entered is never cleared.
        if (entered && car->WheelsInContact() < 4) ++steps_inside_without_ground;
    });
    EXPECT_TRUE(entered);
    EXPECT_EQ(steps_inside_without_ground, 0);
}

TEST_F(VehicleTest, WheelPosesFollowSteerAndRolling) {
    Spawn();
    VehicleControls controls;
    controls.throttle = 0.3f;
    controls.steer = 1.0f;
    Drive(controls, Steps(1.0f));
    const WheelState left = car->Wheel(static_cast<int>(WheelIndex::FrontLeft));
    const WheelState right = car->Wheel(static_cast<int>(WheelIndex::FrontRight));
    const WheelState rear = car->Wheel(static_cast<int>(WheelIndex::RearLeft));
    EXPECT_GT(left.steer, 0.0f);
    // Positive steer turns right, which puts the right wheel on the inside.
    EXPECT_GT(right.steer, left.steer);  // the inner wheel turns further
    EXPECT_EQ(rear.steer, 0.0f);
    EXPECT_GT(left.spin, 0.0f);
    EXPECT_TRUE(left.in_contact);
    // Left is +X in the car frame, and the wheel's nose points right of the car's nose.
    const physics::Pose body = car->BodyPose();
    EXPECT_GT(glm::dot(left.pose.position - right.pose.position, body.rotation * glm::vec3(1, 0, 0)), 1.0f);
    // Undoes the rolling, which is applied first in the wheel's rotation. What remains is body
    // heading and steer, so +Z gives the wheel's nose whatever its spin.
    const glm::vec3 wheel_nose = left.pose.rotation * glm::angleAxis(-left.spin, glm::vec3(1, 0, 0)) * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::dot(wheel_nose, body.rotation * glm::vec3(1, 0, 0)), -0.1f);
    // The ground is at y = 0, so a wheel standing on it has its centre one radius up.
    EXPECT_NEAR(left.pose.position.y, car->Params().wheel_radius, 0.02f);
}

// A scripted drive: weaving, braking, reversing, handbrake.
uint64_t ScriptedRunHash(float steer_bias) {
    physics::PhysicsWorld world;
    physics::BodyDef ground;
    ground.pose.position = {0, -1, 0};
    physics::ColliderDef slab;
    slab.shape = physics::ShapeDef::Box({100, 1, 100});
    ground.colliders.push_back(slab);
    world.CreateBody(ground);
    VehicleDef def;
    def.params = FromStats(0.2f, 0.3f, 0.4f, 0.6f);
    Vehicle car(world, def);
    for (int i = 0; i < 900; ++i) {
        VehicleControls c;
        c.steer = std::sin(static_cast<float>(i) * 0.02f) + steer_bias;
        // About 10 s of full throttle, 5 s of full back, 8 s of gentler back, then light throttle,
        // with the handbrake on for the last 79 steps.
        c.throttle = i < 300 ? 1.0f : i < 450 ? -1.0f : i < 700 ? -0.6f : 0.4f;
        c.handbrake = i > 820;
        car.FixedStep(kDt, c);
        world.Step(kDt);
    }
    // Combines both hashes, so a difference in the car's own state or in the physics bodies
    // changes the result.
    return car.StateHash() ^ world.StateHash();
}

TEST(VehicleDeterminism, TwoRunsAreBitIdentical) {
    const uint64_t first = ScriptedRunHash(0.0f);
    EXPECT_EQ(first, ScriptedRunHash(0.0f));
    // A tiny steering change must alter the hash; otherwise a hash that ignored the state would
    // pass the equality check above.
    EXPECT_NE(first, ScriptedRunHash(1e-3f));
}

}  // namespace
}  // namespace pkg::vehicle
