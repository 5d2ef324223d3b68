/*
 * Checks which background picture the handler puts on the image beside it, for drawable widths
 * around the 720 pixel limit and for a list too short to hold the wanted entry.
 */
#include "game/menus/bg_handler.h"

#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "engine/ui/widgets.h"
#include "tests/game/menus/menu_helper_support.h"

using namespace engine;

namespace game {
namespace {

TEST(BgHandlerTest, NarrowUpTo720DrawablePixelsWideAbove) {
    struct Case {
        int width_px;
        const char* expected;
    };
    for (const Case c :
         {Case{720, "narrow"}, Case{721, "wide"}, Case{480, "narrow"}, Case{1920, "wide"}}) {
        // A new engine for each width, with the size set before the scene loads, so no case sees
        // the picture of the one before.
        menutest::HelperFixture fixture;
        DeviceOf(fixture.engine).SetScreenSize({c.width_px, 900});
        ui::Image* image = nullptr;
        fixture.Load([&](Scene& scene) {
            GameObject& bg = scene.CreateObject("Background");
            image = &bg.AddComponent<ui::Image>();
            bg.AddComponent<BgHandler>().bg = {"narrow", "wide"};
        });
        fixture.Step(0.05);
        EXPECT_EQ(image->sprite, c.expected) << c.width_px << " px";
    }
}

TEST(BgHandlerTest, AMissingEntryLeavesThePictureAsItWas) {
    menutest::HelperFixture fixture;
    DeviceOf(fixture.engine).SetScreenSize({1280, 720});
    ui::Image* image = nullptr;
    fixture.Load([&](Scene& scene) {
        GameObject& bg = scene.CreateObject("Background");
        image = &bg.AddComponent<ui::Image>();
        image->sprite = "plain";
        // At 1280 pixels the wide entry, index 1, is wanted, but the list ends at index 0, so the
        // sprite set above must survive.
        bg.AddComponent<BgHandler>().bg = {"narrow"};
    });
    fixture.Step(0.05);
    EXPECT_EQ(image->sprite, "plain");
}

}  // namespace
}  // namespace game
