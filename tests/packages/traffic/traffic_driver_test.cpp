// The traffic car as a scene object: its object follows the car, its body's trigger events reach
// that object, it yields to a watched body that appears after it started, and switching the object
// off parks it out of the world.

#include "packages/traffic/traffic_driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_system.h"

namespace pkg::traffic {
namespace {

using engine::GameObject;
using engine::physics::BoxCollider;
using engine::physics::PhysicsSystem;

constexpr float kDt = 0.0334f;

int Steps(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

// Keeps one entry per enter event, repeats included, so comparing the whole list also shows how
// often something came in.
class Gate : public engine::Component {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(GameObject& other) override { entered.push_back(other.tag()); }
};

// A 40 x 20 m loop on flat ground, driven from its (-20, -10) corner along +X at 6 m/s, and a tall
// trigger gate across the first straight at x = 10. One frame is one fixed step.
class TrafficDriverTest : public ::testing::Test {
protected:
    TrafficDriverTest() {
        engine.time().SetFixedDeltaTime(kDt);
        physics = &engine.AddSystem(std::make_unique<PhysicsSystem>());
        // The builder fills the fixture's raw pointers when the scene is loaded below; until then
        // they are null. The scene owns the objects, so the pointers are valid only while it stays
        // loaded.
        engine.AddSceneToBuild("Road", [this](engine::Scene& s) {
            GameObject& ground = s.CreateObject("Ground");
            ground.transform().localPosition = {0, -0.5f, 0};
            ground.AddComponent<BoxCollider>().size = {100, 1, 100};

            GameObject& gate = s.CreateObject("Gate");
            // Spans x 9.5 to 10.5, y 0 to 3 and z -13 to -7, so a car on the z = -10 leg must pass
            // through its middle.
            gate.transform().localPosition = {10, 1.5f, -10};
            auto& box = gate.AddComponent<BoxCollider>();
            box.size = {1, 3, 6};
            box.isTrigger = true;
            gateLog = &gate.AddComponent<Gate>();

            traffic = &s.CreateObject("Traffic");
            traffic->SetTag("Traffic");
            driver = &traffic->AddComponent<TrafficDriver>();
            driver->def.waypoints = {{-20, 0, -10}, {20, 0, -10}, {20, 0, 10}, {-20, 0, 10}};
            driver->def.speed = 6.0f;
        });
        engine.LoadSceneNow("Road");
    }

    // Passing the fixed delta as the frame time is what keeps frames and physics steps one to one,
    // so Steps() can be used as a frame count.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(engine.time().fixedDeltaTime());
    }

    // Adds to the running scene, so it may be called only after the load. The collider keeps its
    // default size.
    GameObject& AddCrate(glm::vec3 position) {
        GameObject& crate = engine.activeScene()->CreateObject("Crate");
        crate.transform().localPosition = position;
        crate.AddComponent<engine::physics::Rigidbody>().mass = 50;
        crate.AddComponent<BoxCollider>();
        return crate;
    }

    engine::Engine engine;
    PhysicsSystem* physics = nullptr;
    GameObject* traffic = nullptr;
    TrafficDriver* driver = nullptr;
    Gate* gateLog = nullptr;
};

TEST_F(TrafficDriverTest, ObjectFollowsTheCarAndItsBodyReportsToIt) {
    // The first frame runs before the start is noted, so the object has already been placed by its
    // driver. The following 180 steps cover at most 180 * 0.0334 * 6 = 36 m of path, which leaves
    // some slack above the 30 m limit for the rounded corner.
    Run(1);
    const glm::vec3 start = traffic->transform().position();
    Run(Steps(6));
    const engine::physics::Pose pose = driver->car()->Pose();
    EXPECT_NEAR(glm::length(traffic->transform().position() - pose.position), 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(traffic->transform().forward(), pose.rotation * glm::vec3(0, 0, 1)), 0.9999f);
    EXPECT_GT(glm::length(traffic->transform().position() - start), 30.0f);
    EXPECT_EQ(gateLog->entered, std::vector<std::string>{"Traffic"});
}

TEST_F(TrafficDriverTest, YieldsToAWatchedBodyThatAppearedAfterItsStart) {
    Run(Steps(1));
    GameObject& crate = AddCrate({0, 0.5f, -10});
    // A callable rather than a fixed id, so the driver can be given a body that did not exist when
    // its car was built. It captures the crate by reference, and the crate must outlive it.
    driver->watchedBody = [&] { return physics->BodyOf(crate); };
    Run(Steps(8));
    EXPECT_TRUE(driver->car()->IsYielding());
    EXPECT_EQ(driver->car()->Speed(), 0.0f);
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f);  // never touched
    EXPECT_LT(traffic->transform().position().x, -2.0f);
}

TEST_F(TrafficDriverTest, SwitchedOffItStandsOutOfTheWorldAndDrivesOnWhenBack) {
    Run(Steps(1));
    traffic->SetActive(false);
    // Noted after switching off, and compared exactly later: two seconds of further frames may not
    // move the object at all.
    const glm::vec3 parked = traffic->transform().position();
    const engine::physics::BodyId body = driver->car()->Body();
    Run(Steps(2));
    EXPECT_EQ(traffic->transform().position(), parked);
    EXPECT_FALSE(physics->world().IsEnabled(body));

    traffic->SetActive(true);
    // Three seconds at 6 m/s is about 18 m of path, so 8 m allows for picking up speed and for the
    // corner. The same body id must be enabled again, not replaced by a new one.
    Run(Steps(3));
    EXPECT_TRUE(physics->world().IsEnabled(body));
    EXPECT_GT(glm::length(traffic->transform().position() - parked), 8.0f);
}

}  // namespace
}  // namespace pkg::traffic
