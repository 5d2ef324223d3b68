/*
 * Drives a clipped, scrollable grid of buttons through wheel, drag, tap and arrow keys, and checks
 * where items land, what can be hit and how far the content moves. The fixture's constructor
 * builds the scene once per test, and the tests then feed it either through injected wheel calls
 * or through whole input frames. Expected positions are worked out from the grid's cell size,
 * spacing and padding, so changing the layout means redoing the numbers in the tests.
 */
#include "engine/ui/scroll_area.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_screen.h"
#include "tests/engine/ui/ui_test_support.h"

using namespace engine;
using namespace engine::ui;
using engine::input::Key;

namespace {

// A 400x300 viewport at (100, 100) over a 3-column grid of 30 buttons, 100x80 cells 20 apart with
// 20 padding: rows start at y = 120, 220, 320, ...; three rows show at once.
class ScrollTest : public ::testing::Test, public uitest::UiFixture {
  protected:
    ScrollTest() {
        Load([this](Scene&, GameObject& canvas) {
            canvas.AddComponent<Screen>();
            GameObject& viewport = uitest::Box(canvas, "Viewport", {100, 100}, {400, 300});
            area = &viewport.AddComponent<ScrollArea>();
            GameObject& content = viewport.CreateChild("Content");
            content.AddComponent<UiRect>();
            GridLayout& grid = content.AddComponent<GridLayout>();
            grid.cellSize = {100, 80};
            grid.spacing = {20, 20};
            grid.padding = {20, 20};
            grid.columns = 3;
            // Position and size are passed as zero because the grid lays the buttons out. Each
            // button counts into its own slot of clicks, so a tap that reaches the wrong item
            // shows up.
            for (int i = 0; i < 30; ++i)
                items.push_back(&uitest::CountingButton(content, "Item" + std::to_string(i), {0, 0},
                                                        {0, 0}, clicks[i]));
        });
    }
    // Asks for the rectangle afresh on each call, so the result follows the current scroll offset.
    Rect RectOfItem(int i) { return ui.RectOf(engine, items[i]->gameObject()); }
    ScrollArea* area = nullptr;
    std::vector<Button*> items;
    int clicks[30] = {};
};

TEST_F(ScrollTest, GridPlacesItemsAndTheViewportClipsHitsOutsideIt) {
    EXPECT_EQ(RectOfItem(4).min, glm::vec2(100 + 20 + 120, 100 + 20 + 100));
    // The content is 1020 high (ten rows, nine gaps, two paddings) in a 300 high viewport, which
    // leaves 720 to scroll.
    EXPECT_FLOAT_EQ(area->maxOffset().y, 20 + 10 * 80 + 9 * 20 + 20 - 300);
    const glm::vec2 hidden = RectOfItem(9).center();  // row 3, below the viewport
    ASSERT_GT(hidden.y, 400);
    EXPECT_EQ(ui.HitTest(engine, hidden), nullptr);
    Tap(hidden);
    EXPECT_EQ(clicks[9], 0) << "an item scrolled out of view can't be clicked";
    Tap(RectOfItem(0).center());
    EXPECT_EQ(clicks[0], 1);
}

TEST_F(ScrollTest, WheelAndDragScrollWithinTheRangeAndADragClicksNothing) {
    const glm::vec2 inside{300, 250};
    ui.InjectWheel(engine, inside, {0, -2});  // towards the user: further down the list
    EXPECT_FLOAT_EQ(area->offset().y, 2 * area->wheelStep);
    ui.InjectWheel(engine, {700, 250}, {0, -2});  // not over the viewport
    EXPECT_FLOAT_EQ(area->offset().y, 2 * area->wheelStep);
    // Far more than the way back to the top, so the offset has to stop at 0. The drag below relies
    // on starting from there.
    ui.InjectWheel(engine, inside, {0, 50});
    EXPECT_FLOAT_EQ(area->offset().y, 0) << "kept inside the range";

    const glm::vec2 start = RectOfItem(4).center();
    Frame([&](input::InputState& in) { in.PointerDown(1, start.x, start.y); });
    // Moving the pointer up by 150 pulls the content up with it, so the offset grows by the same
    // 150.
    Frame([&](input::InputState& in) { in.PointerMove(1, start.x, start.y - 150); });
    Frame([&](input::InputState& in) { in.PointerUp(1, start.x, start.y - 150); });
    EXPECT_FLOAT_EQ(area->offset().y, 150);
    EXPECT_EQ(clicks[4], 0) << "a press that became a scroll clicks nothing";
}

TEST_F(ScrollTest, MovingTheFocusPastTheEdgeScrollsTheFocusedItemIntoView) {
    Key(Key::Down);  // focus starts at Item0
    for (int row = 1; row < 10; ++row) {
        Key(Key::Down);
        ASSERT_EQ(ui.focused(), items[3 * row]);
        const Rect r = RectOfItem(3 * row);
        EXPECT_GE(r.min.y, 100) << "row " << row;
        EXPECT_LE(r.max.y, 400) << "row " << row;
    }
    // Item27 spans y 1020 to 1100 unscrolled; bringing its bottom to revealMargin above the
    // viewport's lower edge at 400 takes 700 + revealMargin.
    EXPECT_FLOAT_EQ(area->offset().y, 1100 - (400 - area->revealMargin))
        << "just far enough for the last row";
    Key(Key::Enter);
    EXPECT_EQ(clicks[27], 1);
}

}  // namespace
