/*
 * Tests two components that act when their panel is shown or hidden: one switches lists of
 * objects, at once or after a delay, the other runs lists of callbacks. The fixture wires a hidden
 * panel, and each test then shows it, steps game time and checks which objects are active. Delays
 * count scaled game time and belong to a single show, so hiding the panel cancels a pending
 * switch.
 */
#include "game/menus/enable_disable_on_enable_disable.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/menus/enable_disable_helper.h"
#include "tests/game/menus/menu_helper_support.h"

using namespace engine;

namespace game {
namespace {

// A hidden panel with the switcher; four objects, one per list, start in the state the list
// changes away from.
class SwitcherTest : public ::testing::Test, public menutest::HelperFixture {
  protected:
    void Build(bool withDelay) {
        Load([&](Scene& scene) {
            panel = &scene.CreateObject("Panel");
            shown = &scene.CreateObject("Shown");
            hidden = &scene.CreateObject("Hidden");
            offWhenClosed = &scene.CreateObject("OffWhenClosed");
            onWhenClosed = &scene.CreateObject("OnWhenClosed");
            shown->SetActive(false);
            onWhenClosed->SetActive(false);
            // The panel is hidden before the component is added, so nothing switches until a test
            // shows it, with the lists already filled.
            panel->SetActive(false);
            switcher = &panel->AddComponent<EnableDisableOnEnableDisable>();
            switcher->EnableWithDelay = withDelay;
            switcher->objectsToEnable = {shown};
            switcher->objectsToDisable = {hidden};
            switcher->objectsToDisableOnDisable = {offWhenClosed};
            // Despite its name, this list holds the objects that hiding the panel switches on.
            switcher->objectsToDisableOnEnable = {onWhenClosed};
        });
    }
    // True only when both enable lists have taken effect; a half-applied switch counts as not
    // applied.
    bool EnableListsApplied() const { return shown->activeSelf() && !hidden->activeSelf(); }

    GameObject* panel = nullptr;
    GameObject* shown = nullptr;
    GameObject* hidden = nullptr;
    GameObject* offWhenClosed = nullptr;
    GameObject* onWhenClosed = nullptr;
    EnableDisableOnEnableDisable* switcher = nullptr;
};

TEST_F(SwitcherTest, WithoutDelayBothEnableListsSwitchInTheSameFrame) {
    Build(false);
    panel->SetActive(true);
    EXPECT_TRUE(EnableListsApplied());
}

TEST_F(SwitcherTest, WithDelayTheListsSwitchOneSecondOfGameTimeLater) {
    Build(true);
    panel->SetActive(true);
    Step(0.9);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    // 0.9 s was too early; 1.1 s in total is past the one second delay.
    Step(0.2);
    EXPECT_TRUE(EnableListsApplied());
}

TEST_F(SwitcherTest, WithTheTimeScaleAtZeroNothingSwitches) {
    Build(true);
    engine.time().SetTimeScale(0.0f);
    panel->SetActive(true);
    // Five real seconds add no game time at scale 0, so the wait is still whole when the scale
    // returns to 1 and needs the 1.1 s below.
    Step(5.0);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    engine.time().SetTimeScale(1.0f);
    Step(1.1);
    EXPECT_TRUE(EnableListsApplied());
}

TEST_F(SwitcherTest, HidingAppliesTheDisableListsAndDropsThePendingSwitch) {
    Build(true);
    panel->SetActive(true);
    Step(0.5);
    panel->SetActive(false);
    EXPECT_FALSE(offWhenClosed->activeSelf());
    EXPECT_TRUE(onWhenClosed->activeSelf());
    Step(2.0);
    EXPECT_FALSE(shown->activeSelf()) << "the dropped wait never switched";
    panel->SetActive(true);
    // Had the first show's 0.5 s been carried over, 0.5 + 0.7 would already pass one second. The
    // further 0.4 brings this show's own wait to 1.1 s.
    Step(0.7);
    EXPECT_FALSE(shown->activeSelf()) << "the new show waits a full delay of its own";
    Step(0.4);
    EXPECT_TRUE(EnableListsApplied());
}

TEST_F(SwitcherTest, ADestroyedEntryIsSkippedOnHideAndTheOthersStillSwitch) {
    Build(false);
    GameObject& other = panel->scene().CreateObject("Other");
    other.SetActive(false);
    // The entry to be destroyed comes first, so the check on the second proves that the loop
    // carries on past it.
    switcher->objectsToDisableOnEnable = {onWhenClosed, &other};
    panel->SetActive(true);
    engine.Destroy(*onWhenClosed);
    // A frame lets the destruction finish before the panel is hidden.
    Step(0.05);
    log::Capture lines;
    panel->SetActive(false);
    EXPECT_TRUE(other.activeSelf());
    EXPECT_FALSE(offWhenClosed->activeSelf());
    EXPECT_FALSE(lines.Contains("error"));
}

TEST_F(SwitcherTest, AMissingEntryOfAnEnableListIsLoggedByName) {
    Build(false);
    engine.Destroy(*hidden);
    Step(0.05);
    log::Capture lines;
    panel->SetActive(true);
    EXPECT_TRUE(shown->activeSelf());
    // The message names the list and the index, while the other enable list is still applied.
    EXPECT_TRUE(lines.Contains("objectsToDisable[0] is missing"));
}

TEST_F(SwitcherTest, SceneControlsSwitchTheObjectGivenOrTheirOwn) {
    Build(false);
    panel->SetActive(true);
    switcher->SetActiveFalse(shown);
    EXPECT_FALSE(shown->activeSelf());
    switcher->SetActiveTrue(hidden);
    EXPECT_TRUE(hidden->activeSelf());
    // Takes no object: it hides the panel that carries the switcher.
    switcher->SetActiveSelfFalse();
    EXPECT_FALSE(panel->activeSelf());
}

TEST(EnableDisableHelperTest, ShowingAndHidingMakeTheirCallsInOrder) {
    menutest::HelperFixture fixture;
    std::string calls;
    GameObject* panel = nullptr;
    fixture.Load([&](Scene& scene) {
        panel = &scene.CreateObject("Panel");
        panel->SetActive(false);
        auto& helper = panel->AddComponent<EnableDisableHelper>();
        helper.EnableEvents.Add([&] { calls += "a"; });
        helper.EnableEvents.Add([&] { calls += "b"; });
        helper.DisableEvents.Add([&] { calls += "x"; });
    });
    // Building the hidden panel and adding the callbacks must not run any of them.
    EXPECT_EQ(calls, "");
    panel->SetActive(true);
    EXPECT_EQ(calls, "ab");
    panel->SetActive(false);
    EXPECT_EQ(calls, "abx");
}

}  // namespace
}  // namespace game
