// Knocks against a wall, driven for real: one hit per impact however long the car presses on, a
// new one after backing off and driving in again, and the camera's jolt dying away.

#include "packages/vehicle/bump_sensor.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_system.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/player_camera.h"
#include "packages/vehicle/vehicle_settings.h"

namespace pkg::vehicle {
namespace {

using engine::GameObject;
using engine::physics::BoxCollider;

constexpr float kDt = 0.0334f;

// A flat lot, the car at the origin (nose +Z), a wall across its way 12 m ahead, a chase camera.
struct WallLot {
    WallLot() {
        engine.time().SetFixedDeltaTime(kDt);
        engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
        engine.AddSystem(std::make_unique<VehicleSettings>()).automaticGear = true;
        input = &pkg::input::Of(engine);
        input->RegisterStandardControls();
        engine.AddSceneToBuild("Lot", [this](engine::Scene& s) {
            GameObject& ground = s.CreateObject("Ground");
            ground.transform().localPosition = {0, -0.5f, 0};
            ground.AddComponent<BoxCollider>().size = {200, 1, 200};
            GameObject& wall = s.CreateObject("Wall");
            wall.transform().localPosition = {0, 1.5f, 12};
            wall.AddComponent<BoxCollider>().size = {20, 3, 0.5f};
            car = &s.CreateObject("Car");
            car->AddComponent<CarController>();
            sensor = &car->AddComponent<BumpSensor>();
            sensor->onBump = [this](float impact_mps) {
                impacts.push_back(impact_mps);
                camera->Shake(std::min(0.25f, 0.05f * impact_mps));
            };
            camera = &s.CreateObject("Camera").AddComponent<PlayerCamera>();
        });
        engine.LoadSceneNow("Lot");
        camera->SetPlayerCar(car);
        Run(30);  // settle on the springs
    }
    void Drive(float throttle, int frames) {
        input->GetAxis("Vertical")->Update(throttle);
        Run(frames);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kDt);
    }

    engine::Engine engine;
    pkg::input::VirtualInput* input = nullptr;
    GameObject* car = nullptr;
    BumpSensor* sensor = nullptr;
    PlayerCamera* camera = nullptr;
    std::vector<float> impacts;
};

TEST(BumpSensor, OneHitPerImpactNotPerFrameOfContactAndTheJoltDiesAway) {
    WallLot lot;
    lot.input->GetAxis("Vertical")->Update(1);  // flat out into the wall
    for (int i = 0; i < 300 && lot.sensor->hits() == 0; ++i) lot.Run(1);
    ASSERT_GT(lot.car->transform().position().z, 8.0f) << "the car reached the wall";
    EXPECT_GT(lot.camera->shakeAmplitude(), 0.03f) << "the knock jolts the view";
    EXPECT_EQ(lot.sensor->hits(), 1);
    ASSERT_EQ(lot.impacts.size(), 1u);
    EXPECT_GT(lot.impacts[0], 1.0f);

    // Pressing on for another two seconds is the same knock.
    lot.Drive(1, 60);
    EXPECT_EQ(lot.sensor->hits(), 1);
    EXPECT_LT(lot.camera->shakeAmplitude(), 0.01f)
        << "the jolt died away while the car stood at the wall";

    // Back off and drive in again: a second knock.
    lot.input->GetAxis("Vertical")->Update(-1);
    const float atWall = lot.car->transform().position().z;
    for (int i = 0; i < 200 && lot.car->transform().position().z > atWall - 3; ++i) lot.Run(1);
    EXPECT_EQ(lot.sensor->hits(), 1);
    lot.input->GetAxis("Vertical")->Update(1);
    for (int i = 0; i < 300 && lot.sensor->hits() == 1; ++i) lot.Run(1);
    EXPECT_EQ(lot.sensor->hits(), 2);
    EXPECT_GT(lot.car->transform().position().z, atWall - 0.5f)
        << "the second knock is at the wall";
    lot.Drive(1, 30);
    EXPECT_EQ(lot.sensor->hits(), 2);
}

TEST(BumpSensor, TheCameraJoltStartsAtTheKnockAndDecays) {
    WallLot lot;
    lot.camera->Shake(0.2f);
    lot.Run(1);
    const float first = lot.camera->shakeAmplitude();
    EXPECT_GT(first, 0.1f);
    lot.Run(5);
    const float later = lot.camera->shakeAmplitude();
    EXPECT_LT(later, first * 0.5f);
    lot.Run(25);
    EXPECT_EQ(lot.camera->shakeAmplitude(), 0.0f);
}

}  // namespace
}  // namespace pkg::vehicle
