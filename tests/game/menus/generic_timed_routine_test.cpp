/*
 * Tests a component that turns on the animator beside it when its object is shown and turns it off
 * after three seconds of game time, then a helper that places an object.
 */
#include "game/menus/generic_timed_routine.h"

#include <gtest/gtest.h>

#include "engine/ui/animator.h"
#include "game/menus/custom_utliity.h"
#include "tests/game/menus/menu_helper_support.h"

using namespace engine;

namespace game {
namespace {

class TimedRoutineTest : public ::testing::Test, public menutest::HelperFixture {
  protected:
    TimedRoutineTest() {
        Load([&](Scene& scene) {
            badge = &scene.CreateObject("Badge");
            badge->SetActive(false);
            animator = &badge->AddComponent<ui::Animator>();
            // Starts off, so an enabled animator proves that the routine turned it on.
            animator->SetEnabled(false);
            badge->AddComponent<GenericTimedRoutine>();
        });
    }
    GameObject* badge = nullptr;
    ui::Animator* animator = nullptr;
};

TEST_F(TimedRoutineTest, TheAnimatorPlaysForThreeSecondsOfGameTimeEachShow) {
    badge->SetActive(true);
    EXPECT_TRUE(animator->enabled());
    Step(2.9);
    EXPECT_TRUE(animator->enabled());
    // 2.9 s is inside the three seconds and 3.1 s is past them.
    Step(0.2);
    EXPECT_FALSE(animator->enabled());

    badge->SetActive(false);
    badge->SetActive(true);
    EXPECT_TRUE(animator->enabled()) << "shown again, it plays again";
}

TEST_F(TimedRoutineTest, WithTheTimeScaleAtZeroTheAnimatorStaysOn) {
    engine.time().SetTimeScale(0.0f);
    badge->SetActive(true);
    Step(10.0);
    EXPECT_TRUE(animator->enabled());
}

TEST_F(TimedRoutineTest, HidingDropsTheWaitAndTheNextShowWaitsAFreshThreeSeconds) {
    badge->SetActive(true);
    Step(2.0);
    badge->SetActive(false);
    Step(2.0);
    badge->SetActive(true);
    // A wait merely paused by hiding would have 1 s left and end during this step. The new one has
    // run only 2 s, and the next 1.1 s takes it past three.
    Step(2.0);
    EXPECT_TRUE(animator->enabled());
    Step(1.1);
    EXPECT_FALSE(animator->enabled());
}

TEST(CustomUtliityTest, SetsLocalPositionAndRotationInDegrees) {
    menutest::HelperFixture fixture;
    GameObject* object = nullptr;
    fixture.Load([&](Scene& scene) { object = &scene.CreateObject("Thing"); });
    CustomUtliity::SetLocalPosition(*object, {1, 2, 3}, {0, 90, 0});
    EXPECT_EQ(object->transform().localPosition, glm::vec3(1, 2, 3));
    // Compared with a tolerance because the angle is converted to a rotation and back, unlike the
    // position, which must match exactly.
    EXPECT_NEAR(object->transform().localEulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace game
