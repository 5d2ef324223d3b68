#include "packages/vehicle/player_camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_system.h"

namespace pkg::vehicle {
namespace {

TEST(PlayerCamera, AParkedCarsWobbleLeavesTheViewAtRestAndDrivingIsFollowed) {
    engine::Engine engine;
    engine::GameObject* car = nullptr;
    PlayerCamera* camera = nullptr;
    engine.AddSceneToBuild("Main", [&](engine::Scene& s) {
        car = &s.CreateObject("Car");
        camera = &s.CreateObject("Camera").AddComponent<PlayerCamera>();
    });
    engine.LoadSceneNow("Main");
    camera->SetPlayerCar(car);
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);  // settled behind the car
    const glm::vec3 rest = camera->transform().position();
    const glm::quat restRotation = camera->transform().rotation();

    for (int i = 0; i < 60; ++i) {
        car->transform().localPosition = {0.001f * (i % 3), 0.002f * (i % 2), 0.0f};  // millimetres
        engine.Frame(1.0 / 60);
        ASSERT_EQ(camera->transform().position(), rest) << "frame " << i;
        ASSERT_EQ(camera->transform().rotation(), restRotation) << "frame " << i;
    }

    car->transform().localPosition = {0.0f, 0.0f, 3.0f};
    for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60);
    EXPECT_NEAR(glm::distance(camera->transform().position(), rest + glm::vec3(0, 0, 3)), 0.0f,
                0.01f)
        << "a car that drove 3 m is followed to within the leash";
}

// A wall between the car and the chase view's place: the camera comes in front of it at once,
// keeps its clearance, sees the car, and backs out gently once the wall is gone. The same for the
// parking view under a roof.
TEST(PlayerCamera, ComesInFrontOfWhatStandsBetweenAndEasesBackOut) {
    engine::Engine engine;
    auto& physics = engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
    engine::GameObject* car = nullptr;
    engine::GameObject* wall = nullptr;
    engine::GameObject* roof = nullptr;
    PlayerCamera* camera = nullptr;
    engine.AddSceneToBuild("Main", [&](engine::Scene& s) {
        car = &s.CreateObject("Car");
        wall = &s.CreateObject("Wall");
        wall->transform().localPosition = {0, 2, -4};  // across the way, 4 m behind the car
        wall->AddComponent<engine::physics::BoxCollider>().size = {10, 4, 0.4f};
        roof = &s.CreateObject("Roof");
        roof->transform().localPosition = {0, 5, 0};
        roof->AddComponent<engine::physics::BoxCollider>().size = {30, 0.5f, 30};
        roof->SetActive(false);
        camera = &s.CreateObject("Camera").AddComponent<PlayerCamera>();
    });
    engine.LoadSceneNow("Main");
    auto seesCar = [&] {
        engine::physics::RayDef ray;
        ray.from = camera->transform().position();
        ray.to = camera->CarCentre();
        ray.static_only = true;
        return !physics.world().Raycast(ray);
    };
    engine.Frame(1.0 / 60);  // the colliders join the world
    camera->SetPlayerCar(car);
    engine.Frame(1.0 / 60);
    EXPECT_GT(camera->transform().position().z, -4 + 0.2f + camera->clearance - 0.01f);
    EXPECT_TRUE(seesCar());

    wall->SetActive(false);
    engine.Frame(1.0 / 60);
    const float oneFrameLater = camera->transform().position().z;
    EXPECT_GT(oneFrameLater, -camera->chaseDistance + 1.0f) << "no jump back out";
    for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60);
    EXPECT_NEAR(camera->transform().position().z, -camera->chaseDistance, 0.01f);

    roof->SetActive(true);
    camera->SwitchView();
    ASSERT_EQ(camera->view, CameraView::Parking);
    for (int i = 0; i < 3; ++i) {
        engine.Frame(1.0 / 60);
        EXPECT_LT(camera->transform().position().y, 4.75f - camera->clearance + 0.01f)
            << "under the roof";
        EXPECT_TRUE(seesCar());
    }
}

// The top-down view centres ahead of the car in the way it drives: behind it while it reverses
// (toward the bay it backs into), ahead once it drives on, and where it was while it stands.
TEST(PlayerCamera, TopDownViewLeadsTheWayTheCarMovesAndHoldsWhileItStands) {
    engine::Engine engine;
    engine::GameObject* car = nullptr;
    PlayerCamera* camera = nullptr;
    engine.AddSceneToBuild("Main", [&](engine::Scene& s) {
        car = &s.CreateObject("Car");  // facing +z
        camera = &s.CreateObject("Camera").AddComponent<PlayerCamera>();
    });
    engine.LoadSceneNow("Main");
    camera->view = CameraView::TopDown;
    camera->SetPlayerCar(car);
    // Where the view centres on the ground, ahead of the car along its heading (+z).
    auto lead = [&] { return camera->transform().position().z - car->transform().position().z; };
    auto drive = [&](float speed_mps, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            car->transform().localPosition.z += speed_mps / 60;
            engine.Frame(1.0 / 60);
        }
    };
    engine.Frame(1.0 / 60);
    EXPECT_NEAR(lead(), 0.0f, 0.02f) << "a car that hasn't moved is in the middle";

    drive(-1.5f, 4);  // reversing at walking pace
    EXPECT_NEAR(lead(), -camera->topDownLead_m, 0.2f);
    EXPECT_NEAR(camera->transform().position().y, camera->topDownHeight, 0.01f);
    drive(0, 3);
    EXPECT_NEAR(lead(), -camera->topDownLead_m, 0.2f) << "standing: the view stays";
    drive(0.1f, 3);  // a creep slower than leadFromSpeed_mps: still standing
    EXPECT_NEAR(lead(), -camera->topDownLead_m, 0.2f);
    drive(3, 4);
    EXPECT_NEAR(lead(), camera->topDownLead_m, 0.2f);

    camera->Snap();  // a reset car starts centred again
    EXPECT_NEAR(lead(), 0.0f, 0.02f);
}

}  // namespace
}  // namespace pkg::vehicle
