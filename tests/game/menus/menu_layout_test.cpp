// The menu's screens as a player sees them in windows of every shape: each button wholly on
// screen, none over another, big enough to hit, every label large enough to read.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button_presser.h"
#include "engine/ui/ui_system.h"
#include "game/menus/settings/settings_screen.h"
#include "tests/game/menus/menu_world.h"

namespace game {
namespace {

using testing::MenuWorld;

constexpr float kFingerPx = 28;    // the least a button must measure each way to hit
constexpr float kReadablePx = 10;  // the least a label's glyphs may measure
// The shapes run from very wide (2560x1080) through square (800x800) to upright (720x1280), so a
// layout that fits by width alone or by height alone fails in one of them.
constexpr glm::vec2 kWindows[] = {{1280, 720}, {1920, 1080}, {2560, 1080},
                                  {1024, 768}, {800, 800},   {720, 1280}};

// Climbs the parent chain starting with the object itself, so `root` counts as being under itself
// and a null object gives false.
bool IsUnder(const engine::GameObject* object, const engine::GameObject& root) {
    for (; object; object = object->parent())
        if (object == &root) return true;
    return false;
}

TEST(MenuLayout, ButtonsStayOnScreenApartAndLargeInEveryWindowShape) {
    const auto& windows = kWindows;
    const UIScreens screens[] = {UIScreens::MAIN_MENU, UIScreens::PARKING_SELECTION,
                                 UIScreens::MODE_SELECTION};
    MenuWorld world;
    world.Open();
    auto& ui = *world.engine->system<engine::ui::UiSystem>();
    for (glm::vec2 window : windows) {
        // The same menu is resized instead of rebuilt, as happens when a player drags the window.
        // The frame run after TurnOnUI comes before anything is measured.
        ui.SetScreenSize(window);
        for (UIScreens screen : screens) {
            world.handler().TurnOnUI(screen);
            world.Frame();
            const std::string where = std::string(ToString(screen)) + " in " +
                                      std::to_string(int(window.x)) + "x" +
                                      std::to_string(int(window.y));
            const auto buttons = engine::ui::VisibleButtons(*world.engine, ui);
            // Without this lower limit, a screen that showed no buttons would pass the loops below
            // with nothing to check.
            ASSERT_GE(buttons.size(), 3u) << where;
            const engine::ui::Rect whole{{0, 0}, window};
            for (size_t i = 0; i < buttons.size(); ++i) {
                const engine::ui::Rect& r = buttons[i].rect;
                // The far corner is compared with <= because a button may end exactly on the edge:
                // in a window 1280 wide, a right side at 1280 is still on screen.
                EXPECT_TRUE(whole.Contains(r.min) && r.max.x <= window.x && r.max.y <= window.y)
                    << buttons[i].name << " leaves the screen, " << where;
                // Takes the shorter side, so a button 200 wide and 20 high fails however large its
                // area is.
                EXPECT_GE(std::min(r.size().x, r.size().y), kFingerPx)
                    << buttons[i].name << ", " << where;
                // Starting at i + 1 tests each pair once and never a button against itself.
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    EXPECT_FALSE(r.Overlaps(buttons[j].rect))
                        << buttons[i].name << " over " << buttons[j].name << ", " << where;
                }
            }
            for (const engine::ui::LaidOutElement& e : ui.Layout(*world.engine)) {
                if (!e.text || e.text->text.empty() || !e.visible()) continue;
                // The font size is in layout units and the scale turns it into window pixels: size
                // 20 at a scale of 0.5 measures 10 and just passes.
                EXPECT_GE(e.text->fontSize * e.scale, kReadablePx)
                    << e.object->name() << " \"" << e.text->text << "\", " << where;
            }
        }
    }
}

// The settings card and its terms panel: every control and every word inside the card, the card
// on screen, controls apart and large enough to hit, every label readable.
TEST(MenuLayout, TheSettingsAndTheirTermsFitEveryWindowShape) {
    MenuWorld world;
    world.Open();
    auto& ui = *world.engine->system<engine::ui::UiSystem>();
    engine::GameObject* panel = world.engine->activeScene()->Find("SettingsLayer/SettingsPanel");
    auto* settings = panel ? panel->GetComponent<SettingsScreen>() : nullptr;
    // Also covers a missing panel, since `settings` is null in that case too; the test ends here
    // before using it.
    ASSERT_NE(settings, nullptr);
    for (glm::vec2 window : kWindows) {
        ui.SetScreenSize(window);
        for (const bool terms : {false, true}) {
            settings->Open();
            // The terms are reached from the open settings, so both rounds start with Open() and
            // the second goes one step further.
            if (terms) settings->ShowTerms();
            world.Frame();
            world.Frame();
            const engine::GameObject& front =
                terms ? *settings->termsPanel.Get() : settings->gameObject();
            const std::string where = std::string(terms ? "terms" : "settings") + " in " +
                                      std::to_string(int(window.x)) + "x" +
                                      std::to_string(int(window.y));
            const engine::ui::Rect card = ui.RectOf(*world.engine, *front.Find("Card"));
            EXPECT_TRUE(card.min.x >= 0 && card.min.y >= 0 && card.max.x <= window.x &&
                        card.max.y <= window.y)
                << "the card leaves the screen, " << where;
            std::vector<engine::ui::LaidOutElement> controls;
            size_t words = 0;
            for (const engine::ui::LaidOutElement& e : ui.Layout(*world.engine)) {
                // Leaves out what lies behind the front panel, what is hidden, and the front panel
                // itself, which is not held to the card's bounds.
                if (!IsUnder(e.object, front) || !e.visible() || e.object == &front) continue;
                if (e.object->name() == "Card") continue;
                const engine::ui::Rect& r = e.rect;
                // Half a pixel of slack on each side absorbs rounding in the layout: with the
                // card's left edge at 100, an element at 99.6 passes and one at 99.4 fails.
                EXPECT_TRUE(r.min.x >= card.min.x - 0.5f && r.min.y >= card.min.y - 0.5f &&
                            r.max.x <= card.max.x + 0.5f && r.max.y <= card.max.y + 0.5f)
                    << e.object->name() << " leaves the card, " << where;
                if (e.text && !e.text->text.empty()) {
                    ++words;
                    EXPECT_GE(e.text->fontSize * e.scale, kReadablePx)
                        << e.object->name() << " \"" << e.text->text << "\", " << where;
                }
                // A disabled control still has to lie within the card, but is left out of the size
                // and overlap checks.
                if (e.selectable && e.selectable->isActiveAndEnabled()) controls.push_back(e);
            }
            // Least counts for both views, so that a card which lost its contents cannot pass the
            // checks for lack of anything to measure.
            EXPECT_GE(words, terms ? 4u : 16u) << where;
            ASSERT_GE(controls.size(), terms ? 3u : 12u) << where;
            for (size_t i = 0; i < controls.size(); ++i) {
                const engine::ui::Rect& r = controls[i].rect;
                // Searching with rfind from position 0 can match at the start alone, so the test
                // below asks whether the name begins with "Link".
                const std::string name = controls[i].object->name();
                // A link is a run of text: as tall as its line, however small the window.
                if (name.rfind("Link", 0) != 0) {
                    EXPECT_GE(std::min(r.size().x, r.size().y), kFingerPx) << name << ", " << where;
                }
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(r.Overlaps(controls[j].rect))
                        << name << " over " << controls[j].object->name() << ", " << where;
            }
            // Closed after each round, so the next Open() starts from the same state, also after
            // the terms were showing.
            settings->Close();
        }
    }
}

}  // namespace
}  // namespace game
