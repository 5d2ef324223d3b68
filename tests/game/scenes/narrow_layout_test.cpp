/*
 * Checks that one layout object can switch a rectangle and a text between authored and narrow
 * values, and back again, as the window changes. Fit is called directly with each size, so no
 * frames run.
 */
#include "game/scenes/narrow_layout.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace {

using game::NarrowLayout;

TEST(NarrowLayout, APortraitWindowTakesTheNarrowBoxesAndALandscapeOneGetsTheAuthoredOnesBack) {
    engine::Engine engine;
    engine.AddSceneToBuild("Menu", [](engine::Scene&) {});
    engine.LoadSceneNow("Menu");
    engine::GameObject& canvas = engine.activeScene()->CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& part = canvas.CreateChild("Part");
    auto& rect = part.AddComponent<engine::ui::UiRect>();
    rect.Place({0, 0}, {0, 0}, {28, 28}, {170, 62});
    auto& text = part.AddComponent<engine::ui::Text>();
    text.fontSize = 40;
    auto& layout = canvas.AddComponent<NarrowLayout>();
    // The authored box and font size are set before they are registered here, since they are what
    // a wide window must bring back.
    layout.Arrange(rect, NarrowLayout::Box::At({{0, 0}, {0, 0}, {14, 18}, {124, 56}}));
    layout.ArrangeText(text, 30);

    struct Case {
        glm::vec2 window_px;
        bool narrow;
    };
    // 1280x720 is 1280 reference pixels across, 1024x768 is 960, 540x960 is 405.
    for (const Case& c :
         {Case{{1280, 720}, false}, Case{{540, 960}, true}, Case{{1920, 1080}, false},
          Case{{1024, 768}, true}, Case{{1280, 720}, false}}) {
        layout.Fit(c.window_px);
        EXPECT_EQ(layout.narrow(), c.narrow) << c.window_px.x;
        EXPECT_EQ(rect.offsetMin, c.narrow ? glm::vec2(14, 18) : glm::vec2(28, 28))
            << c.window_px.x;
        // The far corner is position plus size: 14 + 124 = 138 and 18 + 56 = 74 when narrow, 28 +
        // 170 = 198 and 28 + 62 = 90 as authored.
        EXPECT_EQ(rect.offsetMax, c.narrow ? glm::vec2(138, 74) : glm::vec2(198, 90))
            << c.window_px.x;
        EXPECT_EQ(text.fontSize, c.narrow ? 30 : 40) << c.window_px.x;
    }
}

}  // namespace
