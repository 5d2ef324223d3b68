// Toggle, slider and choice list: their values by pointer and keys, and the calls on a change.

#include <gtest/gtest.h>

#include "engine/ui/choice_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_screen.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;
using engine::input::Key;

namespace {

// Puts one widget of each kind in a column, so that Down moves the focus from one to the next. All
// three report into the same changes counter, so each test uses only one of them to change values
// and checks the exact number of calls.
class ValueWidgetsTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    ValueWidgetsTest() {
        Load([this](Scene&, GameObject& canvas) {
            canvas.AddComponent<Screen>();
            // A column: toggle, slider, choice list.
            GameObject& t = uitest::Box(canvas, "Music", {100, 100}, {200, 60});
            toggle = &t.AddComponent<Toggle>();
            toggle->checkmark = &uitest::Box(t, "Check", {10, 10}, {40, 40});
            toggle->onValueChanged.Add([this] { ++changes; });

            GameObject& s = uitest::Box(canvas, "Volume", {100, 200}, {400, 40});
            slider = &s.AddComponent<Slider>();
            slider->minValue = 0;
            slider->maxValue = 10;
            slider->wholeNumbers = true;
            slider->step = 1;
            // The slider's own box image serves as its fill, so its fillAmount shows the value as
            // a share of the range.
            slider->fill = s.GetComponent<Image>();
            slider->onValueChanged.Add([this] { ++changes; });

            GameObject& c = uitest::Box(canvas, "Quality", {100, 300}, {300, 60});
            choice = &c.AddComponent<ChoiceList>();
            choice->options = {"Low", "Medium", "High"};
            // The label sits on the same object as the choice list and is filled from the current
            // option.
            choice->label = &c.AddComponent<Text>();
            choice->onValueChanged.Add([this] { ++changes; });
        });
        Frame();  // Start shows the initial values
    }
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
    ChoiceList* choice = nullptr;
    int changes = 0;
};

TEST_F(ValueWidgetsTest, ToggleFlipsOnClickAndSubmitAndShowsItsCheckmark) {
    EXPECT_FALSE(toggle->checkmark->activeSelf());
    Tap({200, 130});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->checkmark->activeSelf());
    Key(Key::Enter);  // the tap left the focus on it
    EXPECT_FALSE(toggle->isOn());
    // Already off after the Enter, so this call must not count; the two changes are the tap and
    // the key.
    toggle->SetIsOn(false);  // no change, no call
    EXPECT_EQ(changes, 2);
}

TEST_F(ValueWidgetsTest, SliderFollowsThePointerSnapsAndStepsWithTheFocusKept) {
    // The slider is 400 wide from x = 100, so this press at x = 204 is 0.26 of the way along, or
    // 2.6 on the 0 to 10 range.
    Frame([](input::InputState& in) { in.PointerDown(1, 100 + 400 * 0.26f, 220); });
    EXPECT_FLOAT_EQ(slider->value(), 3) << "2.6 snapped to a whole number";
    // At y = 260 the pointer is below the slider, which ends at 240, yet the drag it began there
    // still sets the value.
    Frame([](input::InputState& in) { in.PointerMove(1, 100 + 400 * 0.8f, 260); });
    Frame([](input::InputState& in) { in.PointerUp(1, 100 + 400 * 0.8f, 260); });
    EXPECT_FLOAT_EQ(slider->value(), 8) << "dragging keeps setting it";
    EXPECT_FLOAT_EQ(slider->fill->fillAmount, 0.8f);
    Key(Key::Right);
    Key(Key::Right);
    // The presses go 8, 9, 10 and then stay at 10, so the third one makes no call.
    Key(Key::Right);
    EXPECT_FLOAT_EQ(slider->value(), 10) << "clamped at the top";
    EXPECT_EQ(ui.focused(), slider) << "left and right are the slider's own while it has the focus";
    Key(Key::Down);
    EXPECT_EQ(ui.focused(), choice);
    EXPECT_EQ(changes, 4);  // 3, 8, 9, 10
}

TEST_F(ValueWidgetsTest, ChoiceListCyclesItsOptionsIntoItsLabel) {
    EXPECT_EQ(choice->label->text, "Low");
    Tap({250, 330});
    EXPECT_EQ(choice->current(), "Medium");
    EXPECT_EQ(choice->label->text, "Medium");
    ui.SetFocus(engine, choice);
    // From Medium the first Left reaches Low and the second wraps round to High.
    Key(Key::Left);
    Key(Key::Left);
    EXPECT_EQ(choice->current(), "High") << "wraps past the first";
    choice->wrap = false;
    // With wrap off, Right on the last option changes nothing, so the total stays at 3: the tap
    // and the two Lefts.
    Key(Key::Right);
    EXPECT_EQ(choice->index(), 2);
    EXPECT_EQ(changes, 3);
}

}  // namespace
