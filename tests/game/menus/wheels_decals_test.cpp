/*
 * Checks the two toggles of the view switch, Wheels and Decals, against the flags, panels and
 * cameras they drive. The fixture loads a scene with the component and four hidden objects wired
 * to it, then runs one frame before the test body. A camera comes on within the call, but a panel
 * may be hidden only in the next frame's step, so the tests run a frame before they expect one
 * gone.
 */
#include "game/menus/wheels_decals.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace game {
namespace {

struct WheelsDecalsTest : ::testing::Test {
    WheelsDecalsTest() {
        engine.AddSceneToBuild("Views", [this](engine::Scene& scene) {
            views = &scene.CreateObject("Views").AddComponent<WheelsDecals>();
            views->WheelsImage = &scene.CreateObject("WheelsImage");
            views->DecalsImage = &scene.CreateObject("DecalsImage");
            views->CameraWheel = &scene.CreateObject("CameraWheel");
            views->CameraDecals = &scene.CreateObject("CameraDecals");
            // Hidden at the start, so an object found active later was switched on by the
            // component.
            for (auto* o : {views->WheelsImage.Get(), views->DecalsImage.Get(),
                            views->CameraWheel.Get(), views->CameraDecals.Get()})
                o->SetActive(false);
        });
        engine.LoadSceneNow("Views");
        engine.Frame(1.0 / 60);
    }
    engine::Engine engine;
    WheelsDecals* views = nullptr;
};

TEST_F(WheelsDecalsTest, WheelsTwiceClosesTheWheelsViewAgain) {
    views->Wheels();
    EXPECT_TRUE(views->wheels);
    EXPECT_TRUE(views->CameraWheel->activeSelf());
    views->Wheels();
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(views->wheels);
    EXPECT_FALSE(views->decals);
    EXPECT_FALSE(views->WheelsImage->activeSelf());
    EXPECT_FALSE(views->CameraWheel->activeSelf());
}

TEST_F(WheelsDecalsTest, WheelsThenDecalsLeavesBothCamerasOnAndHidesTheWheelsPanelNextFrame) {
    views->Wheels();
    views->Decals();
    EXPECT_TRUE(views->WheelsImage->activeSelf()) << "hidden only by the next frame's step";
    engine.Frame(1.0 / 60);
    // Opening the decals view leaves the wheels camera on; only the panels and the flags exclude
    // each other.
    EXPECT_TRUE(views->CameraWheel->activeSelf());
    EXPECT_TRUE(views->CameraDecals->activeSelf());
    EXPECT_FALSE(views->WheelsImage->activeSelf());
    EXPECT_TRUE(views->DecalsImage->activeSelf());
    EXPECT_FALSE(views->wheels);
    EXPECT_TRUE(views->decals);
}

}  // namespace
}  // namespace game
