// The level-complete and level-fail dialogs as the level controllers show them: once per attempt,
// each attempt a fresh load of the scene.

#include <gtest/gtest.h>

#include "game/results/level_complete.h"
#include "game/results/level_fail.h"
#include "tests/game/gameplay/scene_test_support.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Fifty frames make one second of game time.
constexpr double kFrame = 0.02;

class ResultDialogsTest : public SceneTest {
protected:
    // A fresh attempt: both dialogs hidden, as the scene holds them.
    void NewAttempt() {
        // Each load replaces the scene, so the pointers kept below are set again here and those of
        // the previous attempt must not be used.
        Load([this](engine::Scene& s) {
            auto hidden = [](GameObject& parent, const char* name) {
                GameObject& o = parent.CreateChild(name);
                o.SetActive(false);
                return &o;
            };
            GameObject& canvas = s.CreateObject("Canvas");
            completeDialog = hidden(canvas, "LevelComplete");
            // The dialog is already hidden when the component is added, so nothing is counted
            // until Complete() shows it.
            complete = &completeDialog->AddComponent<LevelComplete>();
            panel = hidden(*completeDialog, "Panel");
            buttons = hidden(*completeDialog, "Buttons");
            reward = hidden(*completeDialog, "Reward");
            complete->LevelCompleteDialog = panel;
            complete->LevelCompleteButtons = buttons;
            complete->RewardPanel = reward;

            failDialog = hidden(canvas, "LevelFail");
            timeUp = hidden(*failDialog, "TimeUp");
            failDialog->AddComponent<LevelFail>().TimeUp = timeUp;
        });
        engine.Frame(kFrame);
    }
    void Complete() {
        completeDialog->SetActive(true);
        engine.Frame(kFrame);
    }
    // Reads 0 for a missing key too, which is why the first test asks HasKey separately.
    int Review() { return engine.prefs().GetInt("Review", 0); }

    GameObject* completeDialog = nullptr;
    GameObject* panel = nullptr;
    GameObject* buttons = nullptr;
    GameObject* reward = nullptr;
    GameObject* failDialog = nullptr;
    GameObject* timeUp = nullptr;
    LevelComplete* complete = nullptr;
};

TEST_F(ResultDialogsTest, ReviewCountsCompletionsSinceTheLastFailure) {
    EXPECT_FALSE(engine.prefs().HasKey("Review"));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        NewAttempt();
        Complete();
        EXPECT_EQ(Review(), attempt);
    }
    // Shown again within the same attempt: still one completion.
    completeDialog->SetActive(false);
    // The same scene and the same component, so the count must stay at 3; only a new load makes a
    // new attempt.
    Complete();
    EXPECT_EQ(Review(), 3);

    NewAttempt();
    failDialog->SetActive(true);
    // No frame runs in between, so the reset and the time-up sign have to happen while the dialog
    // is being activated.
    EXPECT_EQ(Review(), 0);
    EXPECT_TRUE(timeUp->activeSelf());
}

TEST_F(ResultDialogsTest, CompleteDialogShowsItsPanelAtOnceAndTheRestOnItsCues) {
    NewAttempt();
    completeDialog->SetActive(true);
    // Checked without running a frame: the panel appears during activation itself, while the
    // buttons wait for EnableButtons().
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_FALSE(reward->activeSelf());
    complete->EnableButtons();
    EXPECT_TRUE(buttons->activeSelf());
}

TEST_F(ResultDialogsTest, RewardPanelAppearsTwoSecondsOfGameTimeAfterItsCue) {
    NewAttempt();
    Complete();
    complete->EnableRewardPanel();
    // 50 frames of 0.02 s bring the game time to 1.0 s after the first cue.
    for (int i = 0; i < 50; ++i) engine.Frame(kFrame);
    complete->EnableRewardPanel();  // a second cue within the 2 s
    for (int i = 0; i < 45; ++i) engine.Frame(kFrame);
    EXPECT_FALSE(reward->activeSelf());  // 1.9 s
    // With the time scale at 0 the next 300 frames add no game time, so the wait stays at 1.9 s.
    engine.time().SetTimeScale(0);
    Frames(300, kFrame);
    EXPECT_FALSE(reward->activeSelf());
    engine.time().SetTimeScale(1);
    // 6 * 0.02 = 0.12 s takes the wait to 2.02 s. Had the second cue, given at 1.0 s, restarted
    // it, the panel would not appear before 3.0 s.
    Frames(6, kFrame);
    EXPECT_TRUE(reward->activeSelf());
    // Two more seconds pass the 3.0 s at which the second cue comes due.
    Frames(100, kFrame);  // the second reveal simply shows it again
    EXPECT_TRUE(reward->activeSelf());
}

}  // namespace
}  // namespace game::testing
