// Keys and pad on the menu's screens: Esc or B backs out of each screen to the one before it (on
// the main menu, to the quit confirmation), the arrows move the focus and Enter or A presses.

#include <gtest/gtest.h>

#include <string>

#include "engine/log/log.h"
#include "engine/ui/popup.h"
#include "engine/ui/ui_system.h"
#include "tests/game/menus/menu_world.h"

namespace game {
namespace {

using engine::ui::NavCommand;
using testing::MenuWorld;

void Press(MenuWorld& world, NavCommand command) {
    auto* ui = world.engine->system<engine::ui::UiSystem>();
    ui->InjectNavigation(*world.engine, command);
    world.Frame();
}

engine::ui::Popup& QuitConfirm(MenuWorld& world) {
    return *world.engine->activeScene()
                ->Find("ModalLayer/QuitConfirm")
                ->GetComponent<engine::ui::Popup>();
}

TEST(MenuNavigation, BackLeadsToThePreviousScreenAndOnTheMainMenuAsksToQuit) {
    struct Case {
        UIScreens from, to;
    };
    engine::log::SetQuiet(true);  // the loading screen says it has nothing to load
    MenuWorld world;
    world.Open();
    for (const Case c : {Case{UIScreens::PARKING_SELECTION, UIScreens::MAIN_MENU},
                         Case{UIScreens::MODE_SELECTION, UIScreens::PARKING_SELECTION},
                         Case{UIScreens::LOADING, UIScreens::MAIN_MENU}}) {
        world.handler().TurnOnUI(c.from);
        Press(world, NavCommand::Back);
        EXPECT_EQ(world.handler().currentScreen(), c.to) << ToString(c.from);
    }
    engine::log::SetQuiet(false);

    world.handler().TurnOnUI(UIScreens::MAIN_MENU);
    Press(world, NavCommand::Back);
    ASSERT_TRUE(QuitConfirm(world).IsShown());
    Press(world, NavCommand::Back);
    EXPECT_FALSE(QuitConfirm(world).IsShown()) << "Esc on the popup closes it";
    EXPECT_EQ(world.handler().currentScreen(), UIScreens::MAIN_MENU);
    EXPECT_FALSE(world.engine->quitRequested());
}

TEST(MenuNavigation, TheQuitConfirmationStartsOnNoAndYesQuits) {
    MenuWorld world;
    world.Open();
    Press(world, NavCommand::Down);  // the keyboard is in use: the focus shows
    Press(world, NavCommand::Back);
    ASSERT_TRUE(QuitConfirm(world).IsShown());
    Press(world, NavCommand::Submit);
    EXPECT_FALSE(QuitConfirm(world).IsShown());
    EXPECT_FALSE(world.engine->quitRequested()) << "a stray Enter keeps the game running";

    Press(world, NavCommand::Back);
    Press(world, NavCommand::Left);
    Press(world, NavCommand::Submit);
    EXPECT_TRUE(world.engine->quitRequested());
}

TEST(MenuNavigation, ArrowsAndEnterWalkFromPlayToTheDifficulty) {
    MenuWorld world;
    world.Open();
    Press(world, NavCommand::Down);  // the first key shows the focus, on PLAY
    Press(world, NavCommand::Submit);
    ASSERT_EQ(world.handler().currentScreen(), UIScreens::PARKING_SELECTION);
    Press(world, NavCommand::Right);  // onto the first card: the gas station
    Press(world, NavCommand::Submit);
    EXPECT_EQ(world.handler().currentScreen(), UIScreens::MODE_SELECTION);
    EXPECT_EQ(world.prefs().GetString(kParkingKey, ""), kGasStation);
}

}  // namespace
}  // namespace game
