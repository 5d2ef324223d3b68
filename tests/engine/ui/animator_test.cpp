/*
 * Plays a one-second clip on a widget frame by frame and checks what it does to position, colour
 * and clock. The fixture puts the clip on a box and keeps the animator and the box's image, so the
 * tests can compare both animated properties with the clock. Every test starts at time zero, with
 * the clip already playing.
 */
#include "engine/ui/animator.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A one-second clip: x 0 -> 100 reference pixels, alpha 1 -> 0; held at the end.
AnimationClip SlideOut() {
    AnimationClip clip;
    clip.name = "SlideOut";
    clip.length_s = 1.0f;
    clip.loop = false;
    clip.tracks.push_back(
        {AnimatedProperty::Position, {{0.0f, glm::vec4(0)}, {1.0f, {100, 0, 0, 0}}}});
    clip.tracks.push_back({AnimatedProperty::Color, {{0.0f, glm::vec4(1)}, {1.0f, {1, 1, 1, 0}}}});
    return clip;
}

class AnimatorTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    AnimatorTest() {
        Load([this](Scene&, GameObject& canvas) {
            GameObject& box = uitest::Box(canvas, "Banner", {100, 100}, {200, 50});
            animator = &box.AddComponent<Animator>();
            animator->clips.push_back(SlideOut());
            image = box.GetComponent<Image>();
        });
    }
    // The 1e-9 margin absorbs rounding in the summed steps: 0.5 s is 30 frames, and a sum just
    // under 0.5 must not add a 31st.
    void Run(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) Frame();
    }
    Animator* animator = nullptr;
    Image* image = nullptr;
};

TEST_F(AnimatorTest, PlaysOnTheWidgetAndHoldsAtTheEnd) {
    Run(0.5);
    EXPECT_NEAR(animator->transform().localPosition.x, 50, 1.0);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    EXPECT_NEAR(ui.RectOf(engine, animator->gameObject()).min.x, 150, 1.0)
        << "the layout reads the transform";
    // That makes 1.5 s in all, past the clip's one second, so x stays at its last key, 100.
    Run(1.0);
    EXPECT_TRUE(animator->finished());
    EXPECT_FLOAT_EQ(animator->transform().localPosition.x, 100);
}

TEST_F(AnimatorTest, StandsStillWhileItsObjectIsHiddenAndStartsOverWhenShown) {
    Run(0.25);
    const float x = animator->transform().localPosition.x;
    animator->gameObject().SetActive(false);
    Run(0.5);
    EXPECT_FLOAT_EQ(animator->transform().localPosition.x, x);
    EXPECT_NEAR(animator->time_s(), 0.25f, 0.02f);
    animator->gameObject().SetActive(true);
    // No frame runs after SetActive(true): showing the object rewinds clock and position at once.
    EXPECT_FLOAT_EQ(animator->time_s(), 0.0f);
    EXPECT_FLOAT_EQ(animator->transform().localPosition.x, 0.0f);
}

TEST_F(AnimatorTest, GameTimeStopsItUnscaledTimeDoesNot) {
    engine.time().SetTimeScale(0);
    Run(0.5);
    EXPECT_FLOAT_EQ(animator->time_s(), 0.0f);
    animator->unscaledTime = true;
    Run(0.5);
    EXPECT_NEAR(animator->time_s(), 0.5f, 0.02f);
}

}  // namespace
