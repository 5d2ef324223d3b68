/*
 * Feeds a list of names to a presser and checks which widgets get clicked, in what order, and when
 * it has to wait. The fixture builds a canvas of mixed widgets plus a popup on a modal layer;
 * tests then add the presser as an engine system and run a few frames at a time. Clicks land in
 * the fixture's counters, while pressedCount() and done() tell how far along the list the presser
 * has come.
 */
#include "engine/ui/button_presser.h"

#include <gtest/gtest.h>

#include "engine/ui/choice_list.h"
#include "engine/ui/popup.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Begins the input state's frame, as the platform does, before the presser feeds it.
class InputFrame : public EngineSystem {
  public:
    explicit InputFrame(input::InputState& input) : input_(input) {}
    void BeginFrame(Engine&) override { input_.BeginFrame(); }

  private:
    input::InputState& input_;
};

class PresserTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    PresserTest() {
        Load([this](Scene& scene, GameObject& canvas) {
            play = &uitest::CountingButton(canvas, "Play", {100, 100}, {200, 80}, playClicks);
            later = &uitest::CountingButton(canvas, "Next", {100, 300}, {200, 80}, nextClicks);
            // Starts hidden, so a presser that reaches this name has to wait until the test shows
            // it.
            later->gameObject().SetActive(false);
            choice =
                &uitest::Box(canvas, "Quality", {400, 100}, {200, 60}).AddComponent<ChoiceList>();
            choice->options = {"Low", "Medium", "High"};
            toggle = &uitest::Box(canvas, "Music", {400, 300}, {200, 60}).AddComponent<Toggle>();
            uitest::Box(canvas, "Volume", {700, 100}, {300, 40}).AddComponent<Slider>();
            ModalLayer& modal = CreateModalLayer(scene);
            popup =
                &BuildPopup(modal, {"Popup", "Hello", "", {{"Ok", "OK", [this] { ++okClicks; }}}});
        });
        // Added while the fixture is built, so it is in place ahead of the presser each test adds.
        engine.AddSystem(std::make_unique<InputFrame>(input));
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60);
    }
    Button* play = nullptr;
    Button* later = nullptr;
    ChoiceList* choice = nullptr;
    Toggle* toggle = nullptr;
    Popup* popup = nullptr;
    int playClicks = 0, nextClicks = 0, okClicks = 0;
};

TEST_F(PresserTest, PressesEachNameInTurnWaitingForOneThatAppearsLater) {
    ButtonPresser& presser = engine.AddSystem(std::make_unique<ButtonPresser>(
        ui, input, std::vector<std::string>{"Play", "Next", "Play"}));
    Run(4);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(presser.pressedCount(), 1u) << "waits for Next";
    // Locked before it is shown, so that no frame finds it both visible and interactable too
    // early.
    later->interactable = false;
    later->gameObject().SetActive(true);
    Run(4);
    EXPECT_EQ(nextClicks, 0) << "visible but not interactable: still waiting";
    later->interactable = true;
    // Four frames are enough for two presses: Next, then the second Play, which had been held back
    // behind it.
    Run(4);
    EXPECT_EQ(nextClicks, 1);
    EXPECT_EQ(playClicks, 2);
    EXPECT_TRUE(presser.done());
}

TEST_F(PresserTest, TogglesAndChoiceListsArePressedLikeButtonsSlidersAreLeftToDrags) {
    std::vector<std::string> names;
    for (const VisibleButton& b : VisibleButtons(engine, ui)) names.push_back(b.name);
    // Next is inactive and the popup is closed, so neither Next nor Ok is listed; Volume is active
    // but is a slider.
    EXPECT_EQ(names, (std::vector<std::string>{"Play", "Quality", "Music"}));
    const bool wasOn = toggle->isOn();
    ButtonPresser& presser = engine.AddSystem(std::make_unique<ButtonPresser>(
        ui, input, std::vector<std::string>{"Quality", "Quality", "Music"}));
    Run(8);
    EXPECT_TRUE(presser.done());
    // Two taps take it from Low through Medium to High.
    EXPECT_EQ(choice->current(), "High") << "each tap steps to the next option";
    EXPECT_NE(toggle->isOn(), wasOn);
}

TEST_F(PresserTest, AButtonUnderAnOpenPopupIsNotVisibleOnesOnItAre) {
    popup->Show();
    std::vector<std::string> names;
    for (const VisibleButton& b : VisibleButtons(engine, ui)) names.push_back(b.path);
    EXPECT_EQ(names, std::vector<std::string>{"ModalLayer/Popup/Card/Ok"});
    ButtonPresser& presser = engine.AddSystem(
        std::make_unique<ButtonPresser>(ui, input, std::vector<std::string>{"Play", "Ok"}));
    Run(4);
    EXPECT_EQ(playClicks, 0);
    // Ok is visible by now, but it comes second in the list: the presser doesn't skip Play to
    // reach it.
    EXPECT_EQ(presser.pressedCount(), 0u);
    popup->Close();
    Run(3);
    popup->Show();
    Run(3);
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(okClicks, 1);
    EXPECT_FALSE(popup->IsShown());
    // The popup is closed again, so Play is back in the list, one line with its path and its
    // rectangle.
    EXPECT_NE(
        FormatButtonList(VisibleButtons(engine, ui)).find("Canvas/Play x=100 y=100 w=200 h=80\n"),
        std::string::npos);
}

}  // namespace
