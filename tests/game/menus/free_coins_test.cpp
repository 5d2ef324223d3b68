// Free coins on the menu: with no video the player is told so and nothing is asked of the advert
// side; a watched video pays 500 once, every coin text on show follows at once (a hidden screen
// when it is shown), and the grant is on disk even when the game is killed right after it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "game/ads/reward_receiver.h"
#include "game/menus/main_ui_handler.h"
#include "game/results/level_complete_reward.h"
#include "game/scenes/menu_scene.h"
#include "tests/game/ads/ads_test_world.h"
#include "tests/game/menus/menu_world.h"

namespace game {
namespace {

using testing::AdsGameWorld;

struct AdvertMenu {
    explicit AdvertMenu(AdsGameWorld& w) : world(w) {
        world.Load(kMainMenuScene,
                   [](engine::Scene& scene) { BuildMenuScene(scene, testing::MenuContent(), {}); });
        handler = MainUIHandler::Instance(world.engine);
    }
    engine::GameObject* Find(const std::string& path) {
        return world.engine.activeScene()->Find("Canvas/" + path);
    }
    std::string Text(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object ? object->GetComponent<engine::ui::Text>()->text : "<none at " + path + ">";
    }
    engine::ui::Button& FreeCash() {
        return *Find("ParkingSelectionPanel/ParkingFreeCoinsButton")
                    ->GetComponent<engine::ui::Button>();
    }
    int32_t Coins() { return world.engine.prefs().GetInt(kCoinsKey, -1); }

    AdsGameWorld& world;
    MainUIHandler* handler = nullptr;
};

TEST(FreeCoins, WithNoVideoThePopupSaysSoAndNothingIsAsked) {
    AdsGameWorld world(testing::NoFill());
    AdvertMenu menu(world);
    world.Run(3);
    ASSERT_NE(menu.handler, nullptr);
    menu.handler->ShowRewardBasedVideo();
    ASSERT_TRUE(menu.handler->RewardVideoWarning->activeInHierarchy());
    EXPECT_EQ(world.Calls("ShowRewardedVideo"), 0);
    EXPECT_FALSE(world.engine.prefs().HasKey(kRewardRoutingKey));
    EXPECT_FALSE(world.engine.prefs().HasKey(kCoinsKey));
    menu.handler->TurnOnUI(UIScreens::PARKING_SELECTION);
    EXPECT_FALSE(menu.FreeCash().interactable) << "laid out not interactable, and no video came";
}

TEST(FreeCoins, AWatchedVideoPays500OnceAndEveryCoinTextOnShowFollows) {
    AdsGameWorld world;
    AdvertMenu menu(world);
    world.Run(0.5);
    EXPECT_EQ(menu.Text("MainMenuPanel/CoinBalance/CoinsText"), "100");
    menu.handler->TurnOnUI(UIScreens::PARKING_SELECTION);
    ASSERT_TRUE(menu.FreeCash().interactable) << "a video is ready";
    EXPECT_EQ(menu.Text("ParkingSelectionPanel/CoinBalance/CoinsText"), "100");

    menu.FreeCash().Click();
    EXPECT_EQ(world.engine.prefs().GetInt(kRewardRoutingKey, 0), kRewardRoutingMenuCoins);
    ASSERT_TRUE(world.screen->IsShowing());
    world.Run(world.services->settings().rewarded.length_s + 0.5);
    ASSERT_FALSE(world.screen->IsShowing());
    EXPECT_EQ(menu.Coins(), 600) << "100 to start with, and 500";
    EXPECT_EQ(menu.Text("ParkingSelectionPanel/CoinBalance/CoinsText"), "600")
        << "the screen on show";
    EXPECT_EQ(menu.Text("MainMenuPanel/CoinBalance/CoinsText"), "600") << "the handler's own text";
    EXPECT_EQ(menu.Text("ModeSelectionPanel/CoinBalance/CoinsText"), "") << "hidden: not listening";
    menu.handler->GasStationParking();
    EXPECT_EQ(menu.Text("ModeSelectionPanel/CoinBalance/CoinsText"), "600")
        << "refreshed when shown";

    world.Run(3);
    EXPECT_EQ(menu.Coins(), 600) << "one grant per video";
}

// Kills the game right after a grant; the store on disk must hold the coins.
TEST(FreeCoins, TheGrantIsOnDiskWhenTheGameIsKilledRightAfterIt) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("menu_free_coins_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        testing::MenuWorld world(dir);
        world.Open();
        world.engine->prefs().Save();  // the menu's own start is on disk; the grant comes after it
        static_cast<RewardReceiver&>(world.handler()).PayWatchedReward();
        if (write(fds[1], "g", 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    close(fds[1]);
    char byte = 0;
    ASSERT_EQ(read(fds[0], &byte, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto store = engine::PrefsStore::Open(dir / "prefs.sqlite");
    EXPECT_EQ(store->GetInt(kCoinsKey, -1), 600);
    store.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
