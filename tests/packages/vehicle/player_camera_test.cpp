#include "packages/vehicle/player_camera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"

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

}  // namespace
}  // namespace pkg::vehicle
