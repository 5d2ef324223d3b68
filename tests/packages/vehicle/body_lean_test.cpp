// The body's lean on a car driven by the virtual axes over a flat lot.

#include "packages/vehicle/body_lean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_system.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle.h"
#include "packages/vehicle/vehicle_settings.h"

namespace pkg::vehicle {
namespace {

constexpr float kDt = 0.0334f;
// Rounded rather than cut off: 0.5 s / 0.0334 = 14.97 gives 15 steps, not 14.
int Steps(float seconds) {
    return static_cast<int>(std::lround(seconds / kDt));
}

// Each test builds its own car, so no speed or lean carries over. The constructor ends with a
// second of idle frames, and tests begin with the car settled.
struct LeaningCar {
    LeaningCar() {
        engine.time().SetFixedDeltaTime(kDt);
        engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
        engine.AddSystem(std::make_unique<VehicleSettings>());
        input = &pkg::input::Of(engine);
        // Must come before Drive(), which looks the axes and the button up by name and uses the
        // result unchecked.
        input->RegisterStandardControls();
        engine.AddSceneToBuild("Lot", [this](engine::Scene& s) {
            engine::GameObject& ground = s.CreateObject("Ground");
            ground.transform().localPosition = {0, -0.5f, 0};
            ground.AddComponent<engine::physics::BoxCollider>().size = {400, 1, 400};
            car = &s.CreateObject("Car");
            controller = &car->AddComponent<CarController>();
            // The shell is a child of the car, so its world axes show the car's own tilt plus the
            // lean put on the shell.
            shell = &car->CreateChild("Shell");
            lean = &car->AddComponent<BodyLean>();
            lean->shell = shell;
        });
        engine.LoadSceneNow("Lot");
        Run(Steps(1.0f));
    }
    // The inputs hold until the next call, so one Drive() covers the frames run after it. Passing
    // false for the brake releases it.
    void Drive(float steer, float throttle, bool brake) {
        input->GetAxis("Horizontal")->Update(steer);
        input->GetAxis("Vertical")->Update(throttle);
        brake ? input->SetButtonDown("Brake") : input->SetButtonUp("Brake");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }
    glm::vec3 Velocity() const { return controller->vehicle()->Velocity(); }

    engine::Engine engine;
    pkg::input::VirtualInput* input = nullptr;
    engine::GameObject* car = nullptr;
    engine::GameObject* shell = nullptr;
    CarController* controller = nullptr;
    BodyLean* lean = nullptr;
};

TEST(BodyLean, StandsLevelAtRest) {
    LeaningCar c;
    c.Run(Steps(1.0f));
    EXPECT_LT(std::abs(c.lean->roll_deg()), 0.2f);
    EXPECT_LT(std::abs(c.lean->pitch_deg()), 0.2f);
}

// Whichever way the wheel turns, the top of the body leans away from the turn's centre (opposite
// the sideways acceleration), within the limit.
TEST(BodyLean, RollsOutOfTheTurnInBothDirections) {
    for (float steer : {1.0f, -1.0f}) {
        LeaningCar c;
        // Builds up speed in a straight line first, since a turn taken at a crawl would give too
        // little sideways acceleration to lean the body visibly.
        c.Drive(0, 1, false);
        c.Run(Steps(3.0f));
        c.Drive(steer, 0.4f, false);
        c.Run(Steps(2.0f));
        const glm::vec3 before = c.Velocity();
        c.Run(1);
        // Acceleration from two velocities one step apart: a change of 0.1 m/s over 0.0334 s is
        // about 3 m/s². Taking it from the motion itself gives the right direction for either
        // steer sign, with no left or right convention assumed.
        glm::vec3 toCentre = (c.Velocity() - before) / kDt;
        toCentre.y = 0;
        glm::vec3 up = c.shell->transform().up();
        up.y = 0;
        // The flattened up vector is not normalized, so its length is the sine of the tilt. A
        // limit of -0.01 therefore asks for at least about 0.6 degrees away from the centre.
        EXPECT_LT(glm::dot(up, glm::normalize(toCentre)), -0.01f) << "steer " << steer;
        EXPECT_GT(std::abs(c.lean->roll_deg()), 1.0f) << "steer " << steer;
        EXPECT_LE(std::abs(c.lean->roll_deg()), c.lean->maxRoll_deg + 1e-4f);
    }
}

TEST(BodyLean, NoseDivesUnderBrakingAndSettles) {
    LeaningCar c;
    c.Drive(0, 1, false);
    c.Run(Steps(3.0f));
    c.Drive(0, 0, true);
    // Sampled after half a second, before the dive has had time to settle. Positive pitch means
    // nose down, which the shell's forward vector confirms independently of that sign.
    c.Run(Steps(0.5f));
    EXPECT_GT(c.lean->pitch_deg(), 0.5f);
    EXPECT_LT(c.shell->transform().forward().y, -0.005f);  // the front went down
    c.Run(Steps(4.0f));
    EXPECT_LT(std::abs(c.lean->pitch_deg()), 0.2f);
}

TEST(BodyLean, ResetDoesNotJoltTheBody) {
    LeaningCar c;
    c.Drive(0, 1, false);
    c.Run(Steps(3.0f));
    c.Drive(0, 0, false);
    // Still the pitch from full throttle, because no frame has run since the pedal was released.
    const float pitchBefore = c.lean->pitch_deg();
    // The jump also takes the car's speed away. Read as ordinary motion, losing 10 m/s in one step
    // would be about 300 m/s² of braking and would throw the nose down; the two frames that follow
    // would show it.
    c.car->transform().localPosition = {0, 0, 0};  // placed back at rest
    c.Run(2);
    EXPECT_LT(std::abs(c.lean->pitch_deg() - pitchBefore), 0.5f);
}

}  // namespace
}  // namespace pkg::vehicle
