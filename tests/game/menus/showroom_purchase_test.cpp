/*
 * Drives purchases through the real showroom screens and checks the result in the coins, the saved
 * progress and the buttons and badge on screen. Each test fills the coin balance, puts a car or
 * skin on display and then buys, since the purchase acts on what is displayed. The last test runs
 * the purchase in a child process and kills it, then reopens the store file to see what reached
 * the disk.
 */
#include "game/menus/showroom_purchase.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/json/record_json.h"
#include "game/menus/coin_balance_text.h"
#include "game/progress/game_data_handler.h"
#include "tests/game/menus/showroom_scene.h"

namespace game {
namespace {

using testing::ShowroomMenu;

// Needs a saved state. Where none may have been written yet, the callers test for an empty string
// first.
GameData Saved(engine::PrefsStore& prefs) {
    return engine::json::FromJson<GameData>(prefs.GetString(kGameStateKey));
}

// The balance the car screen's coin badge shows.
std::string BadgeText(ShowroomMenu& showroom) {
    // More than one screen may hold a badge, so the one whose whole parent chain is active is
    // read. With none active the result is empty, which matches no balance.
    for (CoinBalanceText* badge : showroom.engine.FindObjectsOfType<CoinBalanceText>())
        if (badge->gameObject().activeInHierarchy()) return badge->text->text;
    return "";
}

TEST(ShowroomPurchase, EnoughCoinsBuyTheCarOnDisplay) {
    ShowroomMenu showroom;
    showroom.engine.prefs().SetInt("Coins", 2600);
    showroom.OpenCars();
    // One step from car 0 displays car 1, priced at 2000, so 2600 coins leave 600.
    showroom.cars->OnNextClick();
    showroom.purchase->BuyCar();
    EXPECT_EQ(showroom.engine.prefs().GetInt("Coins"), 600);
    EXPECT_FALSE(Saved(showroom.engine.prefs()).data.characterModelT20[1].isLocked);
    EXPECT_TRUE(ShowroomMenu::Shown(showroom.cars->selectButton));
    EXPECT_EQ(BadgeText(showroom), "600");
    EXPECT_FALSE(showroom.purchase->tooFewCoins->IsShown());
}

TEST(ShowroomPurchase, EnoughCoinsBuyTheSkinOnDisplay) {
    ShowroomMenu showroom;
    showroom.engine.prefs().SetInt("Coins", 800);
    showroom.OpenSkinsOf(0);
    // Skin 3 costs 250 * 3 = 750, so 800 coins leave 50.
    showroom.skins->ChangeColorWithButtons(3);
    showroom.purchase->BuySkin();
    EXPECT_EQ(showroom.engine.prefs().GetInt("Coins"), 50);
    const CharacterModel skin =
        Saved(showroom.engine.prefs()).data.characterSkinT20[0].skinModel[3];
    EXPECT_FALSE(skin.isLocked);
    EXPECT_EQ(skin.price, 0);
    EXPECT_TRUE(ShowroomMenu::Shown(showroom.skins->selectButton));
    EXPECT_EQ(BadgeText(showroom), "50");
}

TEST(ShowroomPurchase, TooFewCoinsShowTheShortfallAndChangeNothing) {
    struct Case {
        const char* what;
        bool car;
    };
    for (const Case c : {Case{"car", true}, Case{"skin", false}}) {
        ShowroomMenu showroom;
        showroom.engine.prefs().SetInt("Coins", 100);
        if (c.car) {
            showroom.OpenCars();
            // Setting the index alone does not change the display; the call after it does.
            showroom.cars->currentCharacter = 2;
            showroom.cars->TurnOnCharacterAccordingly();
            showroom.purchase->BuyCar();
        } else {
            showroom.OpenSkinsOf(0);
            showroom.skins->ChangeColorWithButtons(4);
            showroom.purchase->BuySkin();
        }
        SCOPED_TRACE(c.what);
        engine::ui::Popup& popup = *showroom.purchase->tooFewCoins;
        EXPECT_TRUE(popup.IsShown());
        // Car 2 costs 5000 and skin 4 costs 1000, so with 100 coins the shortfalls are 4900 and
        // 900.
        EXPECT_EQ(popup.message->text, ShortfallMessage(c.car ? 4900 : 900));
        EXPECT_EQ(showroom.engine.prefs().GetInt("Coins"), 100);
        // A refused purchase may never have saved anything. An empty state then counts as the
        // unchanged starting tables.
        const GameData saved = showroom.engine.prefs().GetString(kGameStateKey).empty()
                                   ? testing::ShowroomTables()
                                   : Saved(showroom.engine.prefs());
        EXPECT_EQ(saved.data, testing::ShowroomTables().data);
    }
}

// A purchase killed at some moment leaves the coins and the opened car on disk together or not
// at all.
TEST(ShowroomPurchase, AKilledPurchaseKeepsBothOrNeither) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("showroom_purchase_" + std::to_string(::getpid()));
    // The fixed seed repeats the same delays in each run, but where a kill lands in the purchase
    // still depends on the machine.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delay_us(0, 4000);
    int bought = 0, untouched = 0;
    for (int trial = 0; trial < 8; ++trial) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto file = dir / "prefs.sqlite";
        {
            // The scope closes this store before the fork, because an SQLite connection must not
            // be carried into a child process.
            auto prefs = engine::PrefsStore::Open(file);
            prefs->SetInt("Coins", 2500);
            prefs->Save();
        }
        // The child writes one byte just before it buys, so the delay is counted from the purchase
        // and not from the slower loading of the menu.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            ShowroomMenu showroom(engine::PrefsStore::Open(file));
            showroom.OpenCars();
            showroom.cars->currentCharacter = 1;
            showroom.cars->TurnOnCharacterAccordingly();
            if (write(fds[1], "r", 1) != 1) _exit(2);
            showroom.purchase->BuyCar();
            // The child waits for the kill instead of returning, which would run the rest of the
            // test and its destructors a second time.
            for (;;) pause();
        }
        // With the parent's write end closed, a child that dies early makes the read return 0 and
        // the test fail instead of hanging.
        close(fds[1]);
        char byte;
        ASSERT_EQ(read(fds[0], &byte, 1), 1);
        usleep(static_cast<useconds_t>(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so that its hold on the file has ended before the store
        // is reopened.
        waitpid(child, &status, 0);
        close(fds[0]);

        auto prefs = engine::PrefsStore::Open(file);
        const int32_t coins = prefs->GetInt("Coins");
        const std::string state = prefs->GetString(kGameStateKey);
        const bool open = !state.empty() && !Saved(*prefs).data.characterModelT20[1].isLocked;
        // Car 1 costs 2000, so a finished purchase leaves 500 coins and an open car. A mixed pair,
        // such as 500 coins with the car locked, means only half of it was saved.
        EXPECT_TRUE((coins == 2500 && !open) || (coins == 500 && open))
            << "trial " << trial << ": coins " << coins << ", car " << (open ? "open" : "locked");
        (open ? bought : untouched) += 1;
    }
    std::filesystem::remove_all(dir);
    EXPECT_GT(bought + untouched, 0);
}

}  // namespace
}  // namespace game
