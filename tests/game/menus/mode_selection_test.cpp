// The difficulty gate and its latch: a closed difficulty is refused with the popup and its exact
// message; the difficulty screen takes the lock marker off an open one and latches it, after which
// the gate stays open whatever the levels say.

#include "game/menus/mode_selection.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/popup.h"
#include "tests/game/menus/menu_world.h"

namespace game {
namespace {

using testing::MenuWorld;

// Paths run from the canvas, as MenuWorld::Find expects. The marker object is active while its
// difficulty is shown as locked.
constexpr const char* kMediumMarker = "ModeSelectionPanel/MediumButton/Center/locked";
constexpr const char* kHardMarker = "ModeSelectionPanel/HardButton/Center/locked";

// Reads the object's own flag, not its parents'. A path that finds nothing also reads as not
// shown, so the EXPECT_TRUE checks on the same paths are what prove that the markers exist.
bool Shown(MenuWorld& world, const std::string& path) {
    engine::GameObject* object = world.Find(path);
    return object && object->activeSelf();
}

// Unlike Shown, this also needs every parent of the popup to be active, so it tells whether the
// popup is really up.
bool WarningShown(MenuWorld& world) {
    engine::GameObject* popup = world.handler().ModeWarning.Get();
    return popup && popup->activeInHierarchy();
}

// Follows the handle unchecked, so call it only once WarningShown has held.
void CloseWarning(MenuWorld& world) {
    world.handler().ModeWarning->GetComponent<engine::ui::Popup>()->Close();
}

TEST(ModeSelection, AClosedDifficultyIsRefusedWithItsMessageAndTheScreenStays) {
    MenuWorld world;
    world.Open();
    MainUIHandler& handler = world.handler();
    handler.GasStationParking();
    EXPECT_TRUE(Shown(world, kMediumMarker));
    EXPECT_TRUE(Shown(world, kHardMarker));

    handler.ModeSelectionMedium();
    EXPECT_EQ(handler.currentScreen(), UIScreens::MODE_SELECTION);
    ASSERT_TRUE(WarningShown(world));
    EXPECT_EQ(handler.ModeWarningText->text, "Unlock this Mode after 5 Levels of \n Easy Mode");
    // Closed here so that the next WarningShown can only be true because the hard button raised
    // the popup again.
    CloseWarning(world);

    handler.ModeSelectionHard();
    EXPECT_EQ(handler.currentScreen(), UIScreens::MODE_SELECTION);
    ASSERT_TRUE(WarningShown(world));
    EXPECT_EQ(handler.ModeWarningText->text, "Unlock this Mode after 5 Levels of \n Medium Mode");
    EXPECT_FALSE(world.prefs().HasKey(kMediumModeKey)) << "nothing opened, nothing latched";
    EXPECT_FALSE(world.prefs().HasKey(kHardModeKey));

    // Goes through the button's own click rather than CloseWarning, so the wiring of the OK button
    // is tested as well.
    world.handler()
        .ModeWarning->Find("Card/ModeWarningClose")
        ->GetComponent<engine::ui::Button>()
        ->Click();
    EXPECT_FALSE(WarningShown(world)) << "its OK closes it";
}

TEST(ModeSelection, TheFifthLevelBelowOpensADifficultyAndTheScreenLatchesIt) {
    MenuWorld world;
    world.Open();
    MainUIHandler& handler = world.handler();
    // The index counts from zero: finishing level 3 opens level 4, the fifth.
    world.store().UnlockNextLevel(3);  // the fifth easy level opens
    handler.GasStationParking();
    EXPECT_FALSE(Shown(world, kMediumMarker));
    EXPECT_TRUE(Shown(world, kHardMarker)) << "hard waits for the fifth medium level";
    EXPECT_EQ(world.prefs().GetInt(kMediumModeKey, 0), 1);
    EXPECT_FALSE(world.prefs().HasKey(kHardModeKey));
    handler.ModeSelectionMedium();
    EXPECT_EQ(handler.currentScreen(), UIScreens::MEDIUM_LEVEL_SELECTION);
    EXPECT_FALSE(WarningShown(world));

    handler.levelSelection_OnBackClick();
    // The order matters: the difficulty screen was last shown before this unlock, so hard still
    // has its marker and no key. Only the level list can let the next call through.
    world.store().UnlockNextMediumLevel(3);
    handler
        .ModeSelectionHard();  // open before the screen was shown again: the gate reads the level
    EXPECT_EQ(handler.currentScreen(), UIScreens::HARD_LEVEL_SELECTION);
    // Going back shows the difficulty screen again, and that showing removes the hard marker and
    // writes its key.
    handler.levelSelection_OnBackClick();
    EXPECT_FALSE(Shown(world, kHardMarker));
    EXPECT_EQ(world.prefs().GetInt(kHardModeKey, 0), 1);
}

TEST(ModeSelection, ALatchedDifficultyStaysOpenWithItsFifthLevelLocked) {
    struct Case {
        const char* key;
        const char* marker;
        void (MainUIHandler::*choose)();
        UIScreens grid;
    };
    for (const Case& c : {Case{kMediumModeKey, kMediumMarker, &MainUIHandler::ModeSelectionMedium,
                               UIScreens::MEDIUM_LEVEL_SELECTION},
                          Case{kHardModeKey, kHardMarker, &MainUIHandler::ModeSelectionHard,
                               UIScreens::HARD_LEVEL_SELECTION}}) {
        MenuWorld world;
        // Written before Open() so that the latch is already there when the menu loads.
        world.prefs().SetInt(c.key, 1);
        world.Open();
        // Guards the premise: with the fifth easy level open, medium would pass the gate even
        // without its latch.
        ASSERT_TRUE(world.store().GetLevel(4).locked);
        world.handler().GasStationParking();
        EXPECT_FALSE(Shown(world, c.marker)) << c.key;
        (world.handler().*c.choose)();
        EXPECT_EQ(world.handler().currentScreen(), c.grid) << c.key;
        EXPECT_FALSE(WarningShown(world)) << c.key;
    }
}

TEST(ModeSelection, AnEmptyStoreTouchesNeitherMarkerNorKeyAndClearsOpenModeSelection) {
    MenuWorld world;
    world.Open();
    // Starts at 1 so that the 0 expected below can only come from a write. The -1 fallback there
    // tells a cleared key from a missing one.
    world.prefs().SetInt(kOpenModeSelectionKey, 1);
    world.handler().GasStationParking();
    EXPECT_TRUE(Shown(world, kMediumMarker));
    EXPECT_TRUE(Shown(world, kHardMarker));
    EXPECT_FALSE(world.prefs().HasKey(kMediumModeKey));
    EXPECT_FALSE(world.prefs().HasKey(kHardModeKey));
    EXPECT_EQ(world.prefs().GetInt(kOpenModeSelectionKey, -1), 0);
}

}  // namespace
}  // namespace game
