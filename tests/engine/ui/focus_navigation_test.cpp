/*
 * Moves the focus by keys, gamepad, stick and taps and checks where it lands and what gets
 * pressed. The neighbour search is tried first on bare rectangles, then through a screen with a
 * row of buttons and a modal layer above it, and last with held input on a longer row. The order
 * of input matters in these tests: with nothing focused, the first direction only shows the
 * starting item, and the next one moves. While something on the modal layer is open, input goes to
 * it, and closing it returns the focus to the item below.
 */
#include "engine/ui/focus_navigation.h"

#include <gtest/gtest.h>

#include "engine/ui/popup.h"
#include "engine/ui/ui_screen.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;
using engine::input::GamepadButton;
using engine::input::Key;

namespace {

// Builds a rectangle from its top-left corner and size; the default of 100 x 50 leaves gaps of 20
// px in the grid below, both across and down.
Rect At(float x, float y, float w = 100, float h = 50) {
    return {{x, y}, {x + w, y + h}};
}

TEST(FindNeighbour, PicksTheNearestItemThatWayKeepingToTheRowOrColumn) {
    // A 3x2 grid, 120 px apart across and 70 down, and a wide bar under it.
    const std::vector<Rect> items = {At(0, 0),       At(120, 0),  At(240, 0),   //
                                     At(0, 70),      At(120, 70), At(240, 70),  //
                                     At(0, 140, 340)};
    struct Case {
        int from;
        NavDirection direction;
        int expected;
    };
    // An expected -1 means there is no item that way. From the bar, Up gives 4 because the bar
    // spans 0 to 340 and its middle, 170, is also the middle of item 4, which spans 120 to 220.
    const Case cases[] = {
        {0, NavDirection::Right, 1},  {1, NavDirection::Right, 2},
        {2, NavDirection::Right, -1},  // no wrap
        {4, NavDirection::Left, 3},   {4, NavDirection::Up, 1},
        {1, NavDirection::Down, 4},   {0, NavDirection::Up, -1},
        {5, NavDirection::Down, 6},   {6, NavDirection::Up, 4},  // the one over its middle
        {3, NavDirection::Right, 4},  // not the nearer-looking item diagonally above
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNeighbour(items[c.from], c.direction, items, c.from), c.expected)
            << "from " << c.from << " direction " << static_cast<int>(c.direction);
}

// A screen with one row and a button below it, under a modal layer that holds a popup and a plain
// panel. Buttons that share otherClicks are those whose single presses no test counts; Left, Right
// and the popup's No have counters of their own.
class FocusTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    FocusTest() {
        Load([this](Scene& scene, GameObject& canvas) {
            GameObject& panel = canvas.CreateChild("Panel");
            panel.AddComponent<UiRect>();
            screen = &panel.AddComponent<Screen>();
            screen->onBack.Add([this] { ++backs; });
            // One row: Left, Hidden, Locked, Right.
            left = &uitest::CountingButton(panel, "Left", {100, 100}, {100, 60}, leftClicks);
            hidden = &uitest::CountingButton(panel, "Hidden", {220, 100}, {100, 60}, otherClicks);
            hidden->gameObject().SetActive(false);
            locked = &uitest::CountingButton(panel, "Locked", {340, 100}, {100, 60}, otherClicks);
            locked->interactable = false;
            right = &uitest::CountingButton(panel, "Right", {460, 100}, {100, 60}, rightClicks);
            below = &uitest::CountingButton(panel, "Below", {100, 300}, {100, 60}, otherClicks);
            modal = &CreateModalLayer(scene);
            popup =
                &BuildPopup(*modal, {"Warning",
                                     "Locked",
                                     "Finish five levels first",
                                     {{"No", "NO", [this] { ++noClicks; }}, {"Yes", "YES", {}}}});
            // A panel of its own on the layer (not a popup), hidden by its back action.
            sheet = &modal->gameObject().CreateChild("Sheet");
            sheet->AddComponent<UiRect>();
            // The back action is a stored call on the panel's own object, so Esc hides the panel
            // without any popup code.
            sheet->AddComponent<Screen>().onBack.Add(*sheet, &GameObject::SetActive, false);
            sheetNo =
                &uitest::CountingButton(*sheet, "SheetNo", {400, 400}, {100, 60}, otherClicks);
            sheetYes =
                &uitest::CountingButton(*sheet, "SheetYes", {520, 400}, {100, 60}, otherClicks);
            sheetYes->AddListener([this] { sheet->SetActive(false); });
            // Hidden at first: while it shows, keys go to its items instead of the row below.
            sheet->SetActive(false);
        });
    }
    GameObject* sheet = nullptr;
    Button *sheetNo = nullptr, *sheetYes = nullptr;
    Screen* screen = nullptr;
    Button *left = nullptr, *hidden = nullptr, *locked = nullptr, *right = nullptr,
           *below = nullptr;
    ModalLayer* modal = nullptr;
    Popup* popup = nullptr;
    int leftClicks = 0, rightClicks = 0, otherClicks = 0, noClicks = 0, backs = 0;
};

TEST_F(FocusTest, FirstKeyFocusesThenArrowsSkipHiddenAndNonInteractableItems) {
    // Key(...) calls the fixture's method, while Key:: names the enum: a name before :: is looked
    // up among types and namespaces only, so the method doesn't hide it.
    Key(Key::Right);
    EXPECT_EQ(ui.focused(), left) << "the first key shows where the focus starts";
    Key(Key::Right);
    // Passes over x 220 (inactive) and x 340 (not interactable) to reach x 460.
    EXPECT_EQ(ui.focused(), right);
    Key(Key::Enter);
    EXPECT_EQ(rightClicks, 1);
    hidden->gameObject().SetActive(true);
    // Locked at x 340 is still passed over, but Hidden now shows at x 220 and is nearer than Left.
    Key(Key::Left);
    EXPECT_EQ(ui.focused(), hidden);
}

TEST_F(FocusTest, ANonNavigableItemIsPassedByKeysButStillTapped) {
    right->navigable = false;
    Key(Key::Right);
    Key(Key::Right);
    EXPECT_EQ(ui.focused(), left) << "nothing else to the right";
    // Tab skips Right as the arrows do, so Below is the next item after Left.
    Key(Key::Tab);
    EXPECT_EQ(ui.focused(), below);
    Tap(ui.RectOf(engine, right->gameObject()).center());
    EXPECT_EQ(rightClicks, 1);
}

TEST_F(FocusTest, GamepadMovesAndPressesTabCyclesEscIsTheBackAction) {
    // The first press only shows the focus on Left; the second moves it down to Below.
    Pad(GamepadButton::DpadDown);
    Pad(GamepadButton::DpadDown);
    EXPECT_EQ(ui.focused(), below);
    Pad(GamepadButton::DpadUp);
    Pad(GamepadButton::A);
    EXPECT_EQ(leftClicks, 1);
    Key(Key::Tab);
    EXPECT_EQ(ui.focused(), right);
    // From Right, one Tab reaches Below and the next wraps round to Left.
    Key(Key::Tab);
    Key(Key::Tab);
    EXPECT_EQ(ui.focused(), left) << "Tab wraps in layout order";
    Key(Key::Escape);
    Pad(GamepadButton::B);
    // One back from Esc and one from the pad's B.
    EXPECT_EQ(backs, 2);
}

TEST_F(FocusTest, AnOpenModalTakesEveryPointerKeyAndPadPress) {
    Key(Key::Right);
    ASSERT_EQ(ui.focused(), left);
    popup->Show();
    EXPECT_TRUE(ui.ModalOpen(engine));
    // Left is aimed at by its own rectangle, so only the open layer can keep the tap from it.
    Tap(ui.RectOf(engine, left->gameObject()).center());
    EXPECT_EQ(leftClicks, 0) << "a tap beside the popup is swallowed";
    Key(Key::Escape);
    EXPECT_EQ(backs, 0) << "Esc closes the popup, not the screen below";
    EXPECT_FALSE(popup->IsShown());

    EXPECT_EQ(ui.focused(), left) << "closing gives the focus back";
    popup->Show();
    // No is the first button in the popup's list, so it is the one that takes the focus.
    EXPECT_EQ(ui.focused(), popup->buttons[0].Get())
        << "showing it after key use moves the focus onto it";
    Pad(GamepadButton::A);
    EXPECT_EQ(noClicks, 1);
    EXPECT_EQ(leftClicks, 0);
    EXPECT_FALSE(popup->IsShown()) << "its buttons close it";
    EXPECT_FALSE(ui.ModalOpen(engine));
    Tap(ui.RectOf(engine, left->gameObject()).center());
    EXPECT_EQ(leftClicks, 1) << "closed, the screen below hears taps again";
}

TEST_F(FocusTest, APanelThatClosesGivesTheFocusBackToTheItemThatWasFocusedBelowIt) {
    Key(Key::Right);
    Key(Key::Right);
    ASSERT_EQ(ui.focused(), right);
    sheet->SetActive(true);  // as Right's press would open it
    Key(Key::Right);
    EXPECT_EQ(ui.focused(), sheetNo) << "the first key on the panel shows where its focus starts";
    // Moves from SheetNo at x 400 to SheetYes at x 520, whose listener hides the panel when Enter
    // presses it.
    Key(Key::Right);
    Key(Key::Enter);
    EXPECT_FALSE(sheet->activeSelf()) << "its Yes hides it";
    EXPECT_EQ(ui.focused(), right) << "and the focus is back on the item that opened it";
    EXPECT_TRUE(ui.focusVisible()) << "still shown: the player is on the keys";

    sheet->SetActive(true);
    Frame();
    Key(Key::Left);
    EXPECT_EQ(ui.focused(), sheetNo) << "reopened, the panel starts afresh";
    Key(Key::Right);
    Key(Key::Escape);
    EXPECT_EQ(ui.focused(), right) << "Esc hides it the same way";

    // A tap moves the focus to Left without showing the ring, so Left, not Right, is now the item
    // to come back to.
    Tap(ui.RectOf(engine, left->gameObject()).center());
    sheet->SetActive(true);
    Tap(ui.RectOf(engine, sheetNo->gameObject()).center());
    // The panel's tapped item is gone before the panel closes, so the way back must not depend on
    // that item still existing.
    engine.Destroy(sheetNo->gameObject());
    sheet->SetActive(false);
    Frame();
    EXPECT_EQ(ui.focused(), left) << "after taps too, the ring staying hidden";
    EXPECT_FALSE(ui.focusVisible());
}

TEST_F(FocusTest, ALayerSwitchedOffOrDestroyedWhileOpenNoLongerCounts) {
    popup->Show();
    ASSERT_TRUE(ui.ModalOpen(engine));
    // No frame runs between these calls and the checks: switching the layer off or on counts at
    // once. The popup is not shown again either, so it stayed open under the disabled layer.
    modal->SetEnabled(false);
    EXPECT_FALSE(ui.ModalOpen(engine)) << "a disabled layer is closed";
    modal->SetEnabled(true);
    EXPECT_TRUE(ui.ModalOpen(engine));
    engine.Destroy(modal->gameObject());
    // Destruction takes effect at the end of a frame, so one has to run before the check.
    Frame();
    EXPECT_FALSE(ui.ModalOpen(engine)) << "and a destroyed one is forgotten";
}

TEST_F(FocusTest, WithoutAScreenKeysLeaveTheUiAlone) {
    // The panel and its buttons stay active; with only the screen disabled, the keys find nothing
    // to focus, press or go back from.
    screen->SetEnabled(false);
    Key(Key::Right);
    Key(Key::Enter);
    Key(Key::Escape);
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_EQ(leftClicks + backs, 0);
}

// A row of ten buttons, the first focused, stepped in exact eighths of a second.
class RepeatTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    RepeatTest() {
        Load([this](Scene&, GameObject& canvas) {
            GameObject& panel = canvas.CreateChild("Panel");
            panel.AddComponent<UiRect>();
            panel.AddComponent<Screen>();
            for (int i = 0; i < 10; ++i)
                row.push_back(&uitest::CountingButton(panel, "Item" + std::to_string(i),
                                                      {20.0f + 120.0f * i, 100}, {100, 60},
                                                      clicks));
        });
        // With the focus already set, the first press moves it to item 1 instead of only showing
        // where it starts.
        ui.SetFocus(engine, row[0]);
        // Delay and interval are whole numbers of steps, four and two of 0.125 s. All three values
        // are exact in binary, so a repeat falls on its step and not one late through rounding.
        ui.repeatDelay_s = 0.5f;
        ui.repeatInterval_s = 0.25f;
        // Without a dead zone, the stick values fed in are the ones compared with the press and
        // release thresholds.
        input.SetGamepadDeadZone(0.0f);
    }
    // The input frame begins before feed runs, so whatever feed reports belongs to the engine
    // frame that follows. Without a feed nothing changes, and a key or stick that was down stays
    // held.
    void Step(const std::function<void(input::InputState&)>& feed = {}) {
        input.BeginFrame();
        if (feed) feed(input);
        engine.Frame(0.125);
    }
    // Gives -1 when no item of the row has the focus, which no expected index matches.
    int FocusedIndex() const {
        for (int i = 0; i < static_cast<int>(row.size()); ++i)
            if (ui.focused() == row[i]) return i;
        return -1;
    }
    std::vector<Button*> row;
    int clicks = 0;
};

// Held for two seconds, a direction moves once at the press, once at the delay (0.5 s), then
// every interval (0.25 s): 1 + 1 + 5. Paused game time does not matter.
TEST_F(RepeatTest, AHeldKeyPadOrStickRepeatsAfterTheDelayOnUnscaledTime) {
    // Each source comes with its own press and release, so the same timing is checked for all
    // three.
    struct Case {
        const char* source;
        std::function<void(input::InputState&)> press, release;
    };
    const Case cases[] = {
        {"arrow key", [](input::InputState& in) { in.KeyDown(Key::Right); },
         [](input::InputState& in) { in.KeyUp(Key::Right); }},
        {"d-pad",
         [](input::InputState& in) {
             // The pad is connected before its button is reported, within the same input frame.
             in.GamepadConnected(0);
             in.GamepadButtonDown(0, GamepadButton::DpadRight);
         },
         [](input::InputState& in) { in.GamepadButtonUp(0, GamepadButton::DpadRight); }},
        {"left stick",
         [](input::InputState& in) {
             in.GamepadConnected(0);
             in.GamepadAxisMoved(0, input::GamepadAxis::LeftX, 0.9f);
         },
         [](input::InputState& in) { in.GamepadAxisMoved(0, input::GamepadAxis::LeftX, 0.0f); }},
    };
    // Game time stands still for the whole test, so repeats can only come from unscaled time.
    engine.time().SetTimeScale(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Each source starts again from item 0, since the one before it ended on item 7.
        ui.SetFocus(engine, row[0]);
        Step(c.press);
        EXPECT_EQ(FocusedIndex(), 1) << "the press itself";
        // Three steps reach 0.375 s after the press; the fourth, below, reaches 0.5 s.
        for (int i = 0; i < 3; ++i) Step();
        EXPECT_EQ(FocusedIndex(), 1) << "still waiting out the delay";
        Step();
        EXPECT_EQ(FocusedIndex(), 2) << "at the delay";
        // Eleven more steps reach 1.875 s, with repeats at 0.75, 1.0, 1.25, 1.5 and 1.75 s: five
        // moves, from 2 to 7.
        for (int i = 0; i < 11; ++i) Step();
        EXPECT_EQ(FocusedIndex(), 7) << "then every interval";
        Step(c.release);
        // A full second would be time for more repeats, and the row goes on to item 9, so it isn't
        // the row's end that holds the focus at 7.
        for (int i = 0; i < 8; ++i) Step();
        EXPECT_EQ(FocusedIndex(), 7) << "let go, it stops";
    }
}

// Past 0.5 the stick presses; it lets go only under 0.35, so wobbling about either threshold
// doesn't press again.
TEST_F(RepeatTest, TheStickPressesOncePerPushWithHysteresis) {
    ui.repeatDelay_s = 100.0f;  // no repeats here: only presses move the focus
    // Inside this test the struct's name hides the fixture's Frame(); the frames are run through
    // Step.
    struct Frame {
        glm::vec2 stick;
        int focused;
    };
    // The rows are one continuous run, each starting from the stick state the last one left. So
    // 0.45 gives no press at the start or after the release at 0.3, while 0.4 after 0.55 still
    // counts as held.
    const Frame frames[] = {
        {{0.45f, 0.0f}, 0}, {{0.55f, 0.0f}, 1},  // past the press threshold
        {{0.4f, 0.0f}, 1},  {{0.6f, 0.0f}, 1},   // wobbling above the release: still held
        {{0.3f, 0.0f}, 1},  {{0.45f, 0.0f}, 1},  // let go; not yet pressed again
        {{0.7f, 0.1f}, 2},  {{0.0f, 0.0f}, 2},   // a second push
        {{-0.8f, 0.2f}, 1}, {{0.2f, -0.9f}, 1},  // left; then up: the row has nothing above
        {{0.0f, 0.0f}, 1},
    };
    for (const Frame& f : frames) {
        // Both axes are fed every frame, so a row replaces the whole stick position and nothing
        // lingers from the row before.
        Step([&](input::InputState& in) {
            in.GamepadConnected(0);
            in.GamepadAxisMoved(0, input::GamepadAxis::LeftX, f.stick.x);
            in.GamepadAxisMoved(0, input::GamepadAxis::LeftY, f.stick.y);
        });
        EXPECT_EQ(FocusedIndex(), f.focused) << "stick " << f.stick.x << ", " << f.stick.y;
    }
}

}  // namespace
