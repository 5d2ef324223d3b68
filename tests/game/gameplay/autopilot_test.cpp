// The autopilot driving the real car on flat ground through the virtual controls only.

#include "game/gameplay/autopilot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_system.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle.h"
#include "packages/vehicle/vehicle_settings.h"

namespace game {
namespace {

using engine::GameObject;
using pkg::vehicle::CarController;
using pkg::vehicle::Gear;

constexpr float kDt = 0.0334f;
constexpr float kPi = 3.14159265f;

// Steps along the straight from `from` to `to`, about `spacing` m apart (`from` itself left out).
void AddLine(std::vector<RouteStep>& route, glm::vec3 from, glm::vec3 to, bool reverse, float speed_kmh = 12,
             float spacing = 2.5f) {
    const int n = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / spacing)));
    for (int i = 1; i <= n; ++i)
        route.push_back({from + (to - from) * (static_cast<float>(i) / n), reverse, speed_kmh, 0});
}

// Steps on a circular arc about `centre` from angle a0 to a1 (radians, measured from +X toward +Z).
void AddArc(std::vector<RouteStep>& route, glm::vec3 centre, float radius, float a0, float a1, bool reverse,
            float speed_kmh = 10) {
    const int n = std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) * radius / 1.5f)));
    for (int i = 1; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * (static_cast<float>(i) / n);
        route.push_back({centre + radius * glm::vec3(std::cos(a), 0, std::sin(a)), reverse, speed_kmh, 0});
    }
}

float HeadingDeg(const GameObject& car) {
    const glm::vec3 f = car.transform().forward();
    return std::atan2(f.x, f.z) * 180.0f / kPi;
}

float Planar(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Flat ground, the autopilot's object first (so the car reads its controls in the same step),
// then the car at the start pose. One frame is one fixed step.
class AutopilotTest : public ::testing::Test {
protected:
    AutopilotTest() {
        engine.time().SetFixedDeltaTime(kDt);
        engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
        settings = &engine.AddSystem(std::make_unique<pkg::vehicle::VehicleSettings>());
        engine.AddSceneToBuild("Level", [this](engine::Scene& s) {
            GameObject& ground = s.CreateObject("Ground");
            ground.transform().localPosition = {0, -0.5f, 0};
            ground.AddComponent<engine::physics::BoxCollider>().size = {200, 1, 200};
            pilot = &s.CreateObject("Autopilot").AddComponent<Autopilot>();
            car = &s.CreateObject("Car");
            car->SetTag("Player");
            car->transform().localPosition = startPosition;
            car->transform().localRotation = glm::angleAxis(startHeadingDeg * kPi / 180.0f, glm::vec3(0, 1, 0));
            controller = &car->AddComponent<CarController>();
            pilot->car = car;
            pilot->route = route;
        });
    }

    void Load() {
        engine.LoadSceneNow("Level");
        loaded = true;
    }
    // Drives until the autopilot has parked (at most `limit_s`), then holds two seconds more.
    bool Drive(float limit_s, const std::function<void()>& afterEachStep = [] {}) {
        if (!loaded) Load();
        const int limit = static_cast<int>(limit_s / kDt);
        for (int i = 0; i < limit && !pilot->finished(); ++i) {
            Step();
            afterEachStep();
        }
        if (!pilot->finished()) return false;
        parkedAt = car->transform().position();
        for (int i = 0; i < static_cast<int>(2.0f / kDt); ++i) Step();
        return pilot->finished();
    }
    void Step() { engine.Frame(engine.time().fixedDeltaTime()); }

    // The car stands within 0.4 m of the last step, facing `heading_deg` within 6 degrees, and
    // did not creep while holding.
    void ExpectParked(float heading_deg) {
        const glm::vec3 goal = route.back().position;
        const glm::vec3 at = car->transform().position();
        EXPECT_LT(Planar(at, goal), 0.4f) << "at " << at.x << ", " << at.z << " for " << goal.x << ", " << goal.z;
        EXPECT_NEAR(std::remainder(HeadingDeg(*car) - heading_deg, 360.0f), 0.0f, 6.0f);
        EXPECT_NEAR(controller->SpeedKmh(), 0.0f, 0.05f);
        EXPECT_LT(Planar(at, parkedAt), 0.01f);
        EXPECT_EQ(pilot->currentStep(), static_cast<int>(route.size()) - 1);
        EXPECT_EQ(pilot->status().rfind("parked at", 0), 0u) << pilot->status();
    }

    glm::vec3 startPosition{0.0f};
    float startHeadingDeg = 0;
    std::vector<RouteStep> route;

    engine::Engine engine;
    pkg::vehicle::VehicleSettings* settings = nullptr;
    Autopilot* pilot = nullptr;
    GameObject* car = nullptr;
    CarController* controller = nullptr;
    glm::vec3 parkedAt{0.0f};
    bool loaded = false;
};

TEST(AutopilotRoute, LegsEndAtWaitsDirectionChangesAndTheLastStep) {
    auto step = [](bool reverse, float wait_s = 0) { return RouteStep{{0, 0, 0}, reverse, 12, wait_s}; };
    const std::vector<RouteStep> route{step(false), step(false, 4), step(false), step(true), step(true, 2), step(true),
                                       step(false)};
    std::vector<std::vector<size_t>> legs;
    for (const RouteLeg& leg : SplitRoute(route)) legs.push_back({leg.first, leg.last, leg.reverse ? 1u : 0u});
    EXPECT_EQ(legs, (std::vector<std::vector<size_t>>{{0, 1, 0}, {2, 2, 0}, {3, 4, 1}, {5, 5, 1}, {6, 6, 0}}));
    EXPECT_TRUE(SplitRoute({}).empty());
}

TEST_F(AutopilotTest, DrivesStraightIntoTheBayAndStops) {
    AddLine(route, {0, 0, 0}, {0, 0, 18}, false);
    AddLine(route, {0, 0, 18}, {0, 0, 25}, false, 5);
    ASSERT_TRUE(Drive(30)) << pilot->status();
    ExpectParked(0);
}

TEST_F(AutopilotTest, TakesANinetyDegreeLeftTurn) {
    // Heading +Z, the car's left is +X: round a 7.5 m corner onto +X.
    AddLine(route, {0, 0, 0}, {0, 0, 8}, false);
    AddArc(route, {7.5f, 0, 8}, 7.5f, kPi, kPi / 2, false);
    AddLine(route, {7.5f, 0, 15.5f}, {20, 0, 15.5f}, false, 5);
    ASSERT_TRUE(Drive(40)) << pilot->status();
    ExpectParked(90);
}

TEST_F(AutopilotTest, ReversesIntoABay) {
    startPosition = {5, 0, 5};
    startHeadingDeg = 90;  // facing +X, backing toward -X
    AddLine(route, startPosition, {-5, 0, 5}, true, 5);
    ASSERT_TRUE(Drive(30)) << pilot->status();
    ExpectParked(90);
    EXPECT_EQ(controller->gear(), Gear::Reverse);
}

TEST_F(AutopilotTest, ThreePointManoeuvreWithManualGearGoesThroughTheGearControl) {
    settings->automaticGear = false;
    std::vector<Gear> selected;
    // Forward up the lane, back round a 7 m corner into a side bay facing -X, then pull forward.
    AddLine(route, {0, 0, 0}, {0, 0, 10}, false);
    AddArc(route, {7, 0, 10}, 7, kPi, 1.5f * kPi, true, 6);
    AddLine(route, {7, 0, 3}, {11, 0, 3}, true, 5);
    AddLine(route, {11, 0, 3}, {8, 0, 3}, false, 5);
    Load();
    pilot->selectGear = [&](Gear g) {
        selected.push_back(g);
        controller->SetGear(g);
    };
    ASSERT_TRUE(Drive(60)) << pilot->status();
    ExpectParked(-90);
    EXPECT_EQ(selected, (std::vector<Gear>{Gear::Reverse, Gear::Drive}));
}

TEST_F(AutopilotTest, StandsStillThroughAWaitThenGoesOn) {
    AddLine(route, {0, 0, 0}, {0, 0, 10}, false, 8);
    route.back().wait_s = 3;
    AddLine(route, {0, 0, 10}, {0, 0, 20}, false, 8);
    int waitSteps = 0;
    glm::vec3 waitedAt{0.0f};
    bool moved = false;
    ASSERT_TRUE(Drive(40, [&] {
        if (pilot->status().rfind("wait", 0) != 0) return;
        if (waitSteps++ == 0) waitedAt = car->transform().position();
        moved = moved || Planar(car->transform().position(), waitedAt) > 0.01f;
    })) << pilot->status();
    EXPECT_LT(Planar(waitedAt, {0, 0, 10}), 0.4f);
    EXPECT_FALSE(moved);
    EXPECT_NEAR(waitSteps * kDt, 3.0f, 2 * kDt);
    ExpectParked(0);
}

}  // namespace
}  // namespace game
