/*
 * Moves a car by writing its transform frame by frame, with no physics, and checks the spin and
 * steer that RollingWheels works out from that motion alone. Driven loads a one-car scene, then
 * the test rolls the car straight and round a circle, running one engine frame after each move.
 */
#include "packages/vehicle/rolling_wheels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/engine.h"

namespace pkg::vehicle {
namespace {

// The scene callback captures this, so a Driven has to stay where it was built; car and wheels are
// null until the callback has run.
struct Driven {
    engine::Engine engine;
    engine::GameObject* car = nullptr;
    RollingWheels* wheels = nullptr;

    Driven() {
        engine.AddSceneToBuild("Road", [this](engine::Scene& s) {
            car = &s.CreateObject("Car");
            // The order matters: the test reads children()[0] as a front wheel and children()[2]
            // as a rear one.
            for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
                car->CreateChild(name);
            wheels = &car->AddComponent<RollingWheels>();
            wheels->wheelRadius = 0.3f;
            wheels->wheelbase = 2.5f;
        });
        engine.LoadSceneNow("Road");
        engine.Frame(1.0 / 60);
    }
};

TEST(RollingWheels, SpinByTheDistanceRolledAndSteerIntoTheCurveDriven) {
    Driven d;
    // Straight ahead, 0.1 m a frame for 10 frames: a turn of 1 m / 0.3 m, wheels straight.
    for (int i = 1; i <= 10; ++i) {
        d.car->transform().localPosition = {0.0f, 0.0f, 0.1f * static_cast<float>(i)};
        d.engine.Frame(1.0 / 60);
    }
    EXPECT_NEAR(d.wheels->spin_rad(), std::fmod(1.0f / 0.3f, glm::two_pi<float>()), 1e-3f);
    EXPECT_NEAR(d.wheels->steer_deg(), 0.0f, 1e-3f);

    // Round a 10 m circle to the left (+X): the front wheels point left by atan(2.5 / 10).
    const glm::vec3 centre = d.car->transform().localPosition + glm::vec3(10.0f, 0.0f, 0.0f);
    // Each step is 0.01 rad on a 10 m radius, so again 0.1 m a frame.
    for (int i = 1; i <= 10; ++i) {
        const float a = 0.01f * static_cast<float>(i);
        d.car->transform().localPosition =
            centre + glm::vec3(-10.0f * std::cos(a), 0.0f, 10.0f * std::sin(a));
        d.car->transform().localRotation = glm::angleAxis(a, glm::vec3(0.0f, 1.0f, 0.0f));
        d.engine.Frame(1.0 / 60);
    }
    EXPECT_NEAR(d.wheels->steer_deg(), glm::degrees(std::atan(2.5f / 10.0f)), 0.2f);
    const glm::vec3 front =
        d.car->children()[0]->transform().localRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Rolling about X cannot give +Z a sideways part, so x shows steer alone.
    const glm::vec3 rear =
        d.car->children()[2]->transform().localRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_GT(front.x, 0.1f) << "the front wheels steer";
    EXPECT_NEAR(rear.x, 0.0f, 1e-4f) << "the rear wheels only roll";
}

}  // namespace
}  // namespace pkg::vehicle
