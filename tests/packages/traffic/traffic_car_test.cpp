#include "packages/traffic/traffic_car.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/log/log.h"

namespace pkg::traffic {
namespace {

namespace physics = engine::physics;

constexpr float kDt = 0.0334f;

class TrafficTest : public ::testing::Test {
  protected:
    TrafficTest() {
        physics::BodyDef ground;
        ground.pose.position = {0, -1, 0};
        physics::ColliderDef slab;
        slab.shape = physics::ShapeDef::Box({100, 1, 100});
        ground.colliders.push_back(slab);
        world.CreateBody(ground);
        // A 40 x 20 m loop, driven counter-clockwise seen from above, starting along +X.
        def.waypoints = {{-20, 0, -10}, {20, 0, -10}, {20, 0, 10}, {-20, 0, 10}};
        def.speed = 6.0f;
    }

    void Run(TrafficCar& car, int steps) {
        for (int i = 0; i < steps; ++i) {
            car.FixedStep(kDt);
            world.Step(kDt);
        }
    }

    physics::BodyId AddCrate(glm::vec3 position) {
        physics::BodyDef crate;
        crate.type = physics::BodyType::Dynamic;
        crate.mass = 50.0f;
        crate.pose.position = position;
        physics::ColliderDef box;
        box.shape = physics::ShapeDef::Box({0.5f, 0.5f, 0.5f});
        crate.colliders.push_back(box);
        return world.CreateBody(crate);
    }

    physics::PhysicsWorld world;
    TrafficCarDef def;
};

TEST_F(TrafficTest, FollowsTheLoopNoseFirstAndIsBackAfterOneLapTime) {
    TrafficCar car(world, def);
    const glm::vec3 start = car.Pose().position;
    const int lap_steps = static_cast<int>(std::lround(car.LapTime() / kDt));
    ASSERT_GT(lap_steps, 100);
    glm::vec3 previous = start;
    float farthest = 0.0f;
    for (int i = 0; i < lap_steps; ++i) {
        Run(car, 1);
        const physics::Pose pose = car.Pose();
        const glm::vec3 moved = pose.position - previous;
        EXPECT_GT(glm::dot(glm::normalize(moved), pose.rotation * glm::vec3(0, 0, 1)), 0.99f)
            << "step " << i;
        EXPECT_NEAR((pose.rotation * glm::vec3(0, 1, 0)).y, 1.0f, 1e-4f);
        // The physics body really is where the car says it is.
        EXPECT_NEAR(glm::length(world.GetPose(car.Body()).position - car.BodyPose().position), 0.0f,
                    1e-4f);
        farthest = std::max(farthest, glm::length(pose.position - start));
        previous = pose.position;
    }
    EXPECT_GT(farthest, 30.0f);
    EXPECT_LT(glm::length(car.Pose().position - start), def.speed * kDt);
    EXPECT_FLOAT_EQ(car.Speed(), def.speed);
}

TEST_F(TrafficTest, StopsShortOfTheWatchedBodyAndMovesOnWhenItLeaves) {
    def.watched_radius = 0.5f;  // the crate's half size
    TrafficCar car(world, def);
    const physics::BodyId player = AddCrate({0, 0.5f, -10});  // on the first straight, ~18 m ahead
    car.Watch(player);
    Run(car, static_cast<int>(8.0f / kDt));
    EXPECT_EQ(car.Speed(), 0.0f);
    EXPECT_TRUE(car.IsYielding());
    const float bumper_gap = (0.0f - 0.5f) - (car.Pose().position.x + 0.5f * def.size.z);
    EXPECT_NEAR(bumper_gap, def.stop_gap, 0.05f);
    EXPECT_NEAR(world.GetPose(player).position.x, 0.0f, 1e-3f);  // never touched

    world.Teleport(player, physics::Pose{{0, 0.5f, 0}});  // off the road, inside the loop
    Run(car, static_cast<int>(5.0f / kDt));
    EXPECT_FALSE(car.IsYielding());
    EXPECT_FLOAT_EQ(car.Speed(), def.speed);
}

// Two cars on one loop: when the one ahead stops for the player, the one behind queues behind it
// instead of driving through it (kinematic bodies don't collide), and both move on together.
TEST_F(TrafficTest, SecondCarOnTheLoopQueuesBehindTheFirstAndFollowsItOn) {
    def.watched_radius = 0.5f;
    TrafficCar front(world, def);
    TrafficCarDef behind_def = def;
    behind_def.start_distance = -9.0f;  // 9 m back along the loop
    TrafficCar behind(world, behind_def);
    behind.KeepBehind({&front});
    front.KeepBehind({&behind});
    const physics::BodyId player = AddCrate({0, 0.5f, -10});
    front.Watch(player);
    auto run = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            front.FixedStep(kDt);
            behind.FixedStep(kDt);
            world.Step(kDt);
        }
    };
    run(10.0f);
    EXPECT_EQ(front.Speed(), 0.0f);
    EXPECT_EQ(behind.Speed(), 0.0f);
    EXPECT_TRUE(behind.IsYielding());
    const float gap =
        front.Distance() - behind.Distance() - def.size.z;  // bumper to bumper, same straight
    EXPECT_NEAR(gap, def.stop_gap, 0.1f);

    world.Teleport(player, physics::Pose{{0, 0.5f, 0}});
    run(8.0f);
    EXPECT_FLOAT_EQ(front.Speed(), def.speed);
    EXPECT_FLOAT_EQ(behind.Speed(), def.speed);
}

// Two loops crossing at right angles, timed so both cars reach the crossing together: one waits
// for the other rather than both waiting for good, and their boxes never overlap.
TEST_F(TrafficTest, CarsOnCrossingLoopsTakeTurnsAtTheCrossing) {
    // The second loop is the first mirrored about the diagonal through the crossing at (0, -10):
    // one drives +X, the other +Z, and both reach the crossing in the same step, each seeing the
    // other in its lane ahead. The loops cross once more, at (-20, -30), also at right angles.
    TrafficCarDef a_def = def;
    a_def.waypoints = {{-20, 0, -10}, {20, 0, -10}, {20, 0, -40}, {-20, 0, -40}};
    TrafficCarDef b_def = def;
    b_def.waypoints = {{0, 0, -30}, {0, 0, 10}, {-30, 0, 10}, {-30, 0, -30}};
    TrafficCar a(world, a_def);
    TrafficCar b(world, b_def);
    a.KeepBehind({&b});
    b.KeepBehind({&a});
    float a_travel = 0, b_travel = 0, closest = 1e9f;
    for (int i = 0; i < static_cast<int>(20.0f / kDt); ++i) {
        const float a_before = a.Distance(), b_before = b.Distance();
        a.FixedStep(kDt);
        b.FixedStep(kDt);
        world.Step(kDt);
        a_travel += std::fmod(a.Distance() - a_before + a.LapLength(), a.LapLength());
        b_travel += std::fmod(b.Distance() - b_before + b.LapLength(), b.LapLength());
        closest = std::min(closest, glm::length(a.Pose().position - b.Pose().position));
    }
    EXPECT_GT(a_travel, 60.0f);  // well past the crossing: nobody waits for good
    EXPECT_GT(b_travel, 60.0f);
    EXPECT_GT(closest, 0.5f * (def.size.x + def.size.z));  // never inside each other
}

TEST_F(TrafficTest, UnwatchedBodiesInTheWayArePushed) {
    TrafficCar car(world, def);
    const physics::BodyId crate = AddCrate({-8, 0.5f, -10});
    Run(car, static_cast<int>(4.0f / kDt));
    EXPECT_GT(world.GetPose(crate).position.x, -6.0f);
    EXPECT_FLOAT_EQ(car.Speed(), def.speed);  // kinematic: nothing slows it
}

TEST_F(TrafficTest, InactiveCarNeitherMovesNorCollides) {
    TrafficCar car(world, def);
    Run(car, 30);
    car.SetActive(false);
    const physics::Pose parked = car.Pose();
    const physics::BodyId crate = AddCrate(car.BodyPose().position + glm::vec3(0, 2, 0));
    Run(car, static_cast<int>(3.0f / kDt));
    EXPECT_EQ(car.Pose().position, parked.position);
    EXPECT_NEAR(world.GetPose(crate).position.y, 0.5f, 0.02f);  // fell through to the ground
    physics::RayDef down;
    down.from = car.BodyPose().position + glm::vec3(0.5f, 5, 0);
    down.to = car.BodyPose().position - glm::vec3(0, 5, 0);
    down.ignore = crate;
    EXPECT_NE(world.Raycast(down)->body, car.Body());

    world.Teleport(crate, physics::Pose{{0, 0.5f, 0}});
    car.SetActive(true);
    Run(car, static_cast<int>(4.0f / kDt));
    EXPECT_GT(glm::length(car.Pose().position - parked.position), 5.0f);
}

TEST_F(TrafficTest, TooFewWaypointsIsReportedAndTheCarStandsStill) {
    engine::log::Capture capture;
    def.waypoints = {{3, 0, 3}};
    TrafficCar car(world, def);
    EXPECT_TRUE(capture.Contains("TrafficCarDef.waypoints"));
    Run(car, 10);
    EXPECT_EQ(car.Pose().position, glm::vec3(3, 0, 3));
}

}  // namespace
}  // namespace pkg::traffic
