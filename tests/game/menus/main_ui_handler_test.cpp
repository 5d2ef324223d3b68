// The menu's screen graph: each handler opens its screen with exactly one panel showing, and
// writes the choices the gameplay scenes read; the menu's start; the loading screen, drawn before
// the gameplay scene is built and loading the level chosen, also on the roads through the garage.

#include "game/menus/main_ui_handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/log/log.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/link_opener.h"
#include "tests/game/menus/menu_world.h"

namespace game {
namespace {

using testing::MenuWorld;

// Exactly one screen panel shows, the one bound to `screen`.
void ExpectShown(MenuWorld& world, UIScreens screen, const std::string& what) {
    engine::GameObject* panel = world.PanelOf(screen);
    // A failed ASSERT ends this helper but not the test that called it, so the caller carries on
    // with its own checks.
    ASSERT_NE(panel, nullptr) << what << ": no panel for " << ToString(screen);
    // Comparing with a one-element list catches a second panel left open as well as a missing one.
    EXPECT_EQ(world.VisiblePanels(), std::vector<std::string>{panel->name()}) << what;
    EXPECT_EQ(world.handler().currentScreen(), screen) << what;
}

TEST(MainUIHandler, EachHandlerOpensItsScreenAndWritesItsChoice) {
    struct Case {
        const char* what;
        UIScreens from;
        std::function<void(MainUIHandler&)> act;
        UIScreens to;
        // Left empty, it means the handler must not touch the key.
        std::optional<std::string> parking;  // "Parking" afterwards, when the handler writes it
    };
    using S = UIScreens;
    using H = MainUIHandler;
    const Case cases[] = {
        {"play", S::MAIN_MENU, [](H& h) { h.Play(); }, S::PARKING_SELECTION, {}},
        {"gas station", S::PARKING_SELECTION, [](H& h) { h.GasStationParking(); },
         S::MODE_SELECTION, "GasStation"},
        {"multi-level", S::PARKING_SELECTION, [](H& h) { h.MultiLevelParking(); },
         S::MULTILEVEL_LEVEL_SELECTION, "MultiLevelParking"},
        {"tricky", S::PARKING_SELECTION, [](H& h) { h.TrickyParking(); }, S::TRICKY_LEVEL_SELECTION,
         "TrickyParking"},
        {"parking back",
         S::PARKING_SELECTION,
         [](H& h) { h.ParkingSelectionBack(); },
         S::MAIN_MENU,
         {}},
        {"easy", S::MODE_SELECTION, [](H& h) { h.ModeSelectionEasy(); }, S::LEVEL_SELECTION, {}},
        {"mode back",
         S::MODE_SELECTION,
         [](H& h) { h.ModeSelectionBack(); },
         S::PARKING_SELECTION,
         {}},
        {"easy grid back",
         S::LEVEL_SELECTION,
         [](H& h) { h.levelSelection_OnLevelSelectionBack(); },
         S::MODE_SELECTION,
         {}},
        {"hard grid back",
         S::HARD_LEVEL_SELECTION,
         [](H& h) { h.levelSelection_OnBackClick(); },
         S::MODE_SELECTION,
         {}},
        {"tricky grid back",
         S::TRICKY_LEVEL_SELECTION,
         [](H& h) { h.OnBackClickTrickyLevel(); },
         S::PARKING_SELECTION,
         {}},
        {"multi grid back",
         S::MULTILEVEL_LEVEL_SELECTION,
         [](H& h) { h.OnBackClickMultiLevel(); },
         S::PARKING_SELECTION,
         {}},
        {"car chosen",
         S::CharacterSelection,
         [](H& h) { h.robotSelection_SelectRobot(2); },
         S::SKINSELECTION,
         {}},
        {"car back", S::CharacterSelection, [](H& h) { h.robotSelectionBack(); }, S::MAIN_MENU, {}},
        {"skin chosen",
         S::SKINSELECTION,
         [](H& h) { h.bikeSelection_CharacterSelect(1); },
         S::LEVEL_SELECTION,
         {}},
        {"skin back",
         S::SKINSELECTION,
         [](H& h) { h.bikeSelection_Back(); },
         S::CharacterSelection,
         {}},
        {"chapter",
         S::MAIN_MENU,
         [](H& h) { h.chapterSelection_OnChapterClick(3); },
         S::LEVEL_SELECTION,
         {}},
        {"chapter back",
         S::LEVEL_SELECTION,
         [](H& h) { h.chapterSelection_ChapterMenuBack(); },
         S::MAIN_MENU,
         {}},
        // Bound in the layout without effect: the screen stays.
        {"rate", S::MAIN_MENU, [](H& h) { h.RateUS(); }, S::MAIN_MENU, {}},
        {"exit yes", S::MAIN_MENU, [](H& h) { h.exitpanel_ExitYes(); }, S::MAIN_MENU, {}},
        {"skin unlock",
         S::SKINSELECTION,
         [](H& h) { h.bikeSelection_Unlock(); },
         S::SKINSELECTION,
         {}},
    };
    // One world serves the whole table, so a handler also has to cope with what earlier ones left
    // behind. Each round sets its starting screen and parking value afresh.
    MenuWorld world;
    world.Open();
    for (const Case& c : cases) {
        // A marker no handler writes. Finding "before" afterwards proves the key was left alone,
        // while "GasStation" proves it was written.
        world.prefs().SetString(kParkingKey, "before");
        // Jumps straight to the starting screen, so a case does not rely on the one before it
        // ending in the right place.
        world.handler().TurnOnUI(c.from);
        c.act(world.handler());
        ExpectShown(world, c.to, c.what);
        EXPECT_EQ(world.prefs().GetString(kParkingKey, ""), c.parking.value_or("before")) << c.what;
        // Holds because no case here chooses a level: picking easy on the difficulty screen opens
        // the easy grid without storing a mode yet.
        EXPECT_FALSE(world.prefs().HasKey(kModeKey))
            << c.what << ": only a gas-station level writes \"Mode\"";
    }
    // The numbers passed in the table: car 2, skin 1 and chapter 3. They are read after the loop,
    // so later handlers must not have reset them.
    EXPECT_EQ(world.store().selectedCharacter, 2);
    EXPECT_EQ(world.store().selectedSkin, 1);
    EXPECT_EQ(world.store().chapterNo, 3);
}

// Follows a level choice from the handler to the stored parking type and mode, the level number in
// the store and the text on the loading screen. That text is made from the stored choice, so it
// also shows that the three agree.
TEST(MainUIHandler, ALevelChoiceWritesItsListAndNumberAndShowsTheLoadingScreen) {
    struct Case {
        const char* what;
        std::function<void(MainUIHandler&)> choose;
        const char* parkingBefore;
        const char* parking;  // "Parking" afterwards
        const char* mode;     // "Mode" afterwards ("Hard" was stored before)
        // Pointer to the store field this list uses. Each list keeps its own number, and `.*`
        // below reads the one named in the case.
        int32_t GameManagerT20::*number;
        int32_t chosen;
        const char* shown;  // what the loading screen says
    };
    using H = MainUIHandler;
    using T = GameManagerT20;
    // Levels are chosen by an index from 0 and shown counting from 1, so index 3 reads LEVEL 4.
    // The tricky and multi-level rows expect the mode to stay "Hard" as stored before, and their
    // text names no difficulty.
    const Case cases[] = {
        {"easy", [](H& h) { h.levelSelection_OnLevelSelect(3); }, "GasStation", "GasStation",
         "Easy", &T::levelNo, 3, "GAS STATION - EASY - LEVEL 4"},
        {"medium", [](H& h) { h.levelSelection_OnMediumLevelSelect(2); }, "GasStation",
         "GasStation", "Medium", &T::mediumLevelNo, 2, "GAS STATION - MEDIUM - LEVEL 3"},
        {"hard", [](H& h) { h.levelSelection_OnHardLevelSelect(1); }, "GasStation", "GasStation",
         "Hard", &T::hardLevelNo, 1, "GAS STATION - HARD - LEVEL 2"},
        // The easy grid reached from the garage after another parking type: still the easy list.
        {"easy after tricky", [](H& h) { h.levelSelection_OnLevelSelect(4); }, "TrickyParking",
         "GasStation", "Easy", &T::levelNo, 4, "GAS STATION - EASY - LEVEL 5"},
        {"tricky", [](H& h) { h.OnTrickyLevelSelect(5); }, "TrickyParking", "TrickyParking", "Hard",
         &T::trickyLevelNo, 5, "TRICKY PARKING - LEVEL 6"},
        {"multi-level", [](H& h) { h.OnMultiLevelSelect(6); }, "MultiLevelParking",
         "MultiLevelParking", "Hard", &T::multiLevelNo, 6, "MULTI-LEVEL PARKING - LEVEL 7"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps the numbers and keys written by one choice out of the
        // next.
        MenuWorld world;
        world.prefs().SetString(kParkingKey, c.parkingBefore);
        // A leftover mode: the easy and medium choices have to replace it, while the tricky and
        // multi-level ones leave it as it is.
        world.prefs().SetString(kModeKey, "Hard");
        world.Open();
        c.choose(world.handler());
        ExpectShown(world, UIScreens::LOADING, c.what);
        EXPECT_EQ(world.prefs().GetString(kParkingKey, ""), c.parking) << c.what;
        EXPECT_EQ(world.prefs().GetString(kModeKey, ""), c.mode) << c.what;
        EXPECT_EQ(world.store().*c.number, c.chosen) << c.what;
        EXPECT_EQ(world.TextAt("LoadingPanel/Card/LevelText"), c.shown) << c.what;
    }
}

TEST(MainUIHandler, TheMenuStartsOnTheDifficultyScreenOnlyWhenAskedWithOne) {
    struct Case {
        // Empty leaves the key unset, which is a different start from a stored 0.
        std::optional<int32_t> openModeSelection;
        UIScreens first;
    };
    // Only the value 1 asks for the difficulty screen. A missing key, 0 and 2 lead to the main
    // menu, so testing for any nonzero value would fail on the last case.
    for (const Case c : {Case{{}, UIScreens::MAIN_MENU}, Case{1, UIScreens::MODE_SELECTION},
                         Case{0, UIScreens::MAIN_MENU}, Case{2, UIScreens::MAIN_MENU}}) {
        MenuWorld world;
        if (c.openModeSelection) world.prefs().SetInt(kOpenModeSelectionKey, *c.openModeSelection);
        // Opening the menu must reset this flag whichever screen comes first.
        world.prefs().SetInt(kNextButtonClickedKey, 1);  // the last level ended with NEXT
        world.Open();
        const std::string what =
            "OpenModeSelection " + std::to_string(c.openModeSelection.value_or(-1));
        ExpectShown(world, c.first, what);
        // The fallback differs from the expected value, so a key that is missing fails the check
        // instead of passing by default. The checks below do the same.
        EXPECT_EQ(world.prefs().GetInt(kNextButtonClickedKey, -1), 0) << what;
        EXPECT_EQ(world.prefs().GetInt(kFirstTimeAppOpenKey, 0), 1) << what;
        if (c.openModeSelection == 1) {
            EXPECT_EQ(world.prefs().GetInt(kOpenModeSelectionKey, -1), 0)
                << "the difficulty screen clears it";
        }
    }
}

// The order matters to the player: if the scene were built in the same frame as the choice, the
// loading screen would never be seen.
TEST(MainUIHandler, TheLoadingScreenIsDrawnBeforeTheGameplaySceneIsBuilt) {
    MenuWorld world;
    world.Open();
    world.handler().levelSelection_OnLevelSelect(2);
    EXPECT_EQ(world.TextAt("LoadingPanel/Card/LevelText"), "GAS STATION - EASY - LEVEL 3");
    // The scene must still be the menu after this frame; a load that begins one frame too early
    // fails the next check.
    world.Frame();  // drawn with the loading panel up
    EXPECT_EQ(world.sceneName(), kMainMenuScene);
    EXPECT_TRUE(world.PanelOf(UIScreens::LOADING)->activeInHierarchy());
    // Allows up to three more frames and stops as soon as the scene changes, so the test fixes an
    // upper limit and not an exact count.
    for (int i = 0; i < 3 && world.sceneName() == kMainMenuScene; ++i) world.Frame();
    EXPECT_EQ(world.sceneName(), kGamePlayScene);
}

// The parking type must match exactly: the empty value, the wrong case in "gasstation" and the
// shortened "Tricky" are all turned down. The menu then stays on the loading screen instead of
// falling back to some level.
TEST(MainUIHandler, LoadingWithoutAParkingTypeLoadsNothing) {
    // Quiet is a setting of the whole process, not of this world, so it is put back at the end for
    // the tests that follow.
    engine::log::SetQuiet(true);
    for (const char* parking : {"", "gasstation", "Tricky"}) {
        MenuWorld world;
        world.prefs().SetString(kParkingKey, parking);
        world.Open();
        world.handler().TurnOnUI(UIScreens::LOADING);
        // One frame more than the four within which the test above expects a valid choice to reach
        // the gameplay scene.
        for (int i = 0; i < 5; ++i) world.Frame();
        EXPECT_EQ(world.sceneName(), kMainMenuScene) << parking;
        ExpectShown(world, UIScreens::LOADING, parking);
    }
    engine::log::SetQuiet(false);
}

// The level the gameplay scene plays: the only active level root of its lists.
void ExpectPlaying(MenuWorld& world, int32_t easyLevel, const std::string& what) {
    // Waits at most six frames and stops early once the scene is there, so a load that never
    // happens fails at the next line instead of looping forever.
    for (int i = 0; i < 6 && world.sceneName() != kGamePlayScene; ++i) world.Frame();
    ASSERT_EQ(world.sceneName(), kGamePlayScene) << what;
    world.Frame();
    GameManager* manager = GameManager::instance.Get();
    ASSERT_NE(manager, nullptr) << what;
    for (auto* list :
         {&manager->Levels, &manager->MediumLevels, &manager->HardLevels, &manager->MultiLevels})
        for (size_t i = 0; i < list->size(); ++i) {
            // Both the list and the index have to match. With `easyLevel` 1, Levels[1] must be
            // active, while index 1 of the medium, hard and multi-level lists must be off like the
            // rest.
            const bool chosen = list == &manager->Levels && static_cast<int32_t>(i) == easyLevel;
            EXPECT_EQ((*list)[i]->gameObject().activeInHierarchy(), chosen)
                << what << ": level " << i;
        }
}

// This road goes from car to skin to the easy grid and never passes the parking screen, so the
// stored parking type is an old one or none. If choosing the level did not store the gas station
// itself, "TrickyParking" would still stand when the loading screen reads it, and a level of
// another list would be played.
TEST(MainUIHandler, TheEasyGridReachedThroughTheGaragePlaysTheEasyLevelChosen) {
    struct Case {
        const char* what;
        std::optional<std::string> parking;  // before the menu opened
    };
    for (const Case& c : {Case{"after tricky parking", "TrickyParking"},
                          Case{"after multi-level parking", "MultiLevelParking"},
                          Case{"fresh install", std::nullopt}}) {
        MenuWorld world;
        // For the fresh install the key stays unset, which is not the same as storing an empty
        // string.
        if (c.parking) world.prefs().SetString(kParkingKey, *c.parking);
        world.Open();
        world.handler().TurnOnUI(UIScreens::CharacterSelection);
        world.handler().robotSelection_SelectRobot(0);
        world.handler().bikeSelection_CharacterSelect(0);
        ExpectShown(world, UIScreens::LEVEL_SELECTION, c.what);
        world.handler().levelSelection_OnLevelSelect(1);
        ExpectPlaying(world, 1, c.what);
    }
}

TEST(MainUIHandler, MoreGamesIsLaidOutOnlyWithAnAddressAndOpensIt) {
    {
        MenuWorld world;
        world.Open();
        EXPECT_EQ(world.Find("MainMenuPanel/MoreGamesButton"), nullptr)
            << "the shipped address is empty";
    }
    // Filled once by a lambda called on the spot. Being static, it outlives the world made from it
    // below.
    static const GameContent withStorePage = [] {
        GameContent content = testing::MenuContent();
        content.links.moreGames = "https://example.org/more-games";
        return content;
    }();
    MenuWorld world({}, withStorePage);
    std::vector<std::string> opened;
    // Records the address instead of opening a browser, and is in place before the menu is opened.
    world.engine->AddSystem(std::make_unique<LinkOpener>([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    }));
    world.Open();
    auto* more = world.Get<engine::ui::Button>("MainMenuPanel/MoreGamesButton");
    // Stops here if the button was not laid out, as the click below dereferences the pointer.
    ASSERT_NE(more, nullptr);
    more->Click();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/more-games"});
}

}  // namespace
}  // namespace game
