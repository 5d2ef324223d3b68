// A new player's first run, headless on the steppable clock from a fresh data folder: the start-up
// scene's first-run pause and the splash into the menu; play, gas station, easy and level 1 pressed
// by name as a finger would; the autopilot completes the level and its reward is paid; MENU back
// to the menu, where the easy grid shows level 2 open and gold stars on level 1. The next start of
// the game pauses 6 s.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/ui/button_presser.h"
#include "engine/ui/ui_system.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/menus/level_grids.h"
#include "game/progress/store_migration.h"
#include "game/results/level_complete.h"
#include "game/results/level_complete_reward.h"
#include "game/tools/level_runner.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

constexpr double kFrame_s = 1.0 / 30;

class FirstRun : public ::testing::Test {
  protected:
    FirstRun()
        : data_(std::filesystem::temp_directory_path() /
                ("parking_first_run_" + std::to_string(getpid()))) {
        engine::log::SetQuiet(true);
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }
    ~FirstRun() override {
        if (engine) engine->Shutdown();
        engine.reset();
        std::filesystem::remove_all(data_);
        engine::log::SetQuiet(false);
    }

    // A start of the game as the command line makes it: the store migrated, then build index 0.
    void Start() {
        if (engine) engine->Shutdown();
        engine.reset();
        engine = MakeHeadlessGame(testing::ShippedContent(), data_, &input);
        MigrateStore(engine->prefs(),
                     {engine->def().applicationVersion, &testing::ShippedContent().tables,
                      MigrationKeptKeys(), data_});
        engine->LoadSceneNow(kStartupScene);
    }
    std::string Scene() const { return engine->activeScene() ? engine->activeScene()->name() : ""; }
    void Frame() {
        input.BeginFrame();  // the platform's part: the presser's touches land after it
        engine->Frame(kFrame_s);
    }
    // Game seconds until `name` is the active scene (-1 when it never is within `limit` frames).
    double SecondsUntil(const std::string& name, int limit = 2000) {
        const double start = engine->time().time();
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (Scene() == name) return engine->time().time() - start;
        }
        return -1;
    }
    // Presses the named buttons in turn as they show up; true once all were pressed.
    bool Press(std::vector<std::string> names, int limit = 600) {
        auto& presser = engine->AddSystem(std::make_unique<engine::ui::ButtonPresser>(
            *engine->system<engine::ui::UiSystem>(), input, std::move(names)));
        for (int i = 0; i < limit && !presser.done(); ++i) Frame();
        return presser.done();
    }

    std::filesystem::path data_;
    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(FirstRun, StartupSplashMenuLevelOneRewardAndBackToAnOpenLevelTwo) {
    Start();
    const double pause = SecondsUntil(kSplashScene);
    EXPECT_GE(pause, 3.0) << "first run: 3 s";
    EXPECT_LT(pause, 3.0 + 2 * kFrame_s);
    EXPECT_GT(SecondsUntil(kMainMenuScene, 400), 10.9) << "the splash's eleven seconds";
    ASSERT_EQ(Scene(), kMainMenuScene);

    ASSERT_TRUE(Press({"PlayButton", "GasStationButton", "EasyButton", "EasyLevel1"}));
    ASSERT_GE(SecondsUntil(kGamePlayScene, 60), 0) << "the loading screen loads the level";
    EXPECT_EQ(engine->prefs().GetString(kParkingKey), kGasStation);
    EXPECT_EQ(engine->prefs().GetString(kModeKey), kEasy);

    LevelRunner runner(*engine, {LevelListKind::Easy, 0}, {});
    for (int i = 0; i < 20000 && !(runner.done() && CompleteDialogSettled(*engine)); ++i) {
        Frame();
        runner.AfterFrame();
    }
    ASSERT_TRUE(runner.done());
    ASSERT_EQ(runner.results().size(), 1u);
    EXPECT_TRUE(runner.results().front().completed);
    const int coins = engine->prefs().GetInt(kCoinsKey, kStartingCoins);
    EXPECT_GE(coins, 325) << "100 to start with and three amounts of 75 to 99";
    EXPECT_LE(coins, 397);

    ASSERT_TRUE(Press({"MenuButton"}));
    ASSERT_GE(SecondsUntil(kMainMenuScene, 60), 0);
    ASSERT_TRUE(Press({"PlayButton", "GasStationButton", "EasyButton"}));
    for (int i = 0; i < 5; ++i) Frame();
    LevelButtonHandler *level1 = nullptr, *level2 = nullptr;
    for (LevelButtonHandler* button : engine->FindObjectsOfType<LevelButtonHandler>())
        (button->levelNo == 0 ? level1 : button->levelNo == 1 ? level2 : button) = button;
    ASSERT_TRUE(level1 && level2) << "the easy grid is on show";
    ASSERT_TRUE(level1->GoldStars.Get());
    EXPECT_TRUE(level1->GoldStars.Get()->activeInHierarchy()) << "level 1 completed: gold stars";
    EXPECT_FALSE(level1->locked);
    EXPECT_FALSE(level2->locked) << "level 2 opened";
    EXPECT_TRUE(level2->button.Get() && level2->button.Get()->interactable);
    EXPECT_EQ(engine->prefs().GetInt(kCoinsKey, kStartingCoins), coins) << "the balance kept";

    engine->prefs().Save();
    Start();
    const double second = SecondsUntil(kSplashScene);
    EXPECT_GE(second, 6.0) << "a later start: 6 s";
    EXPECT_LT(second, 6.0 + 2 * kFrame_s);
}

}  // namespace
}  // namespace game
