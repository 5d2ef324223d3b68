// The menu's screens as a player sees them in windows of every shape: each button wholly on
// screen, none over another, big enough to hit, every label large enough to read.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button_presser.h"
#include "engine/ui/ui_system.h"
#include "tests/game/menus/menu_world.h"

namespace game {
namespace {

using testing::MenuWorld;

TEST(MenuLayout, ButtonsStayOnScreenApartAndLargeInEveryWindowShape) {
    constexpr float kFingerPx = 28;    // the least a button must measure each way to hit
    constexpr float kReadablePx = 10;  // the least a label's glyphs may measure
    const glm::vec2 windows[] = {{1280, 720}, {1920, 1080}, {2560, 1080},
                                 {1024, 768}, {800, 800},   {720, 1280}};
    const UIScreens screens[] = {UIScreens::MAIN_MENU, UIScreens::PARKING_SELECTION,
                                 UIScreens::MODE_SELECTION};
    MenuWorld world;
    world.Open();
    auto& ui = *world.engine->system<engine::ui::UiSystem>();
    for (glm::vec2 window : windows) {
        ui.SetScreenSize(window);
        for (UIScreens screen : screens) {
            world.handler().TurnOnUI(screen);
            world.Frame();
            const std::string where = std::string(ToString(screen)) + " in " +
                                      std::to_string(int(window.x)) + "x" +
                                      std::to_string(int(window.y));
            const auto buttons = engine::ui::VisibleButtons(*world.engine, ui);
            ASSERT_GE(buttons.size(), 3u) << where;
            const engine::ui::Rect whole{{0, 0}, window};
            for (size_t i = 0; i < buttons.size(); ++i) {
                const engine::ui::Rect& r = buttons[i].rect;
                EXPECT_TRUE(whole.Contains(r.min) && r.max.x <= window.x && r.max.y <= window.y)
                    << buttons[i].name << " leaves the screen, " << where;
                EXPECT_GE(std::min(r.size().x, r.size().y), kFingerPx)
                    << buttons[i].name << ", " << where;
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    EXPECT_FALSE(r.Overlaps(buttons[j].rect))
                        << buttons[i].name << " over " << buttons[j].name << ", " << where;
                }
            }
            for (const engine::ui::LaidOutElement& e : ui.Layout(*world.engine)) {
                if (!e.text || e.text->text.empty() || !e.visible()) continue;
                EXPECT_GE(e.text->fontSize * e.scale, kReadablePx)
                    << e.object->name() << " \"" << e.text->text << "\", " << where;
            }
        }
    }
}

}  // namespace
}  // namespace game
