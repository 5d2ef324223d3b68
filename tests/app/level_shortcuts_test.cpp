// The command line's level shortcuts follow the grids' locks, --any-level saves nothing, and a
// start under another version migrates the store the level shortcuts left.

#include <gtest/gtest.h>

#include "engine/json/record_json.h"
#include "engine/prefs/prefs_store.h"
#include "game/progress/game_data.h"
#include "game/progress/game_data_handler.h"
#include "game/progress/preference_keys.h"
#include "tests/app/parking_process_support.h"

namespace {

// Opens the prefs file in a run's data folder. The tests call it only after RunParking has
// returned, so they read what the finished child left on disk.
std::unique_ptr<engine::PrefsStore> Store(const std::filesystem::path& data) {
    return engine::PrefsStore::Open(data / "prefs.sqlite");
}

// Every case runs on the same data folder, so the test relies on refused starts leaving no
// progress behind: one opened level would change the refusals that later cases expect.
TEST(LevelShortcuts, ALockedLevelOrAClosedDifficultyIsRefusedNamingWhatOpensIt) {
    const TestFolder folder("shortcuts_locked");
    struct Case {
        const char* level;
        const char* says;
    };
    for (const Case& c :
         {Case{"easy:1", "easy:1 is locked: complete easy:0 to open it"},
          Case{"medium:0", "the medium levels are closed: they open when easy:4 is open"},
          Case{"hard:3", "the hard levels are closed: they open when medium:4 is open"},
          Case{"tricky:2", "tricky:2 is locked: complete tricky:1"}}) {
        for (const char* option : {"--play", "--campaign"}) {
            SCOPED_TRACE(std::string(option) + " " + c.level);
            // The text before the colon is the list name, which is what --campaign takes: "hard:3"
            // gives "hard".
            const std::string list = std::string(c.level).substr(0, std::string(c.level).find(':'));
            // Only the medium and hard lists are closed as a whole. The easy:1 and tricky:2
            // messages are about a single level, which --campaign does not name, so those two
            // cases run with --play alone: six runs in all.
            if (std::string(option) == "--campaign" && list != "medium" && list != "hard") continue;
            // The frame limit matters only if the start is wrongly accepted: the run then ends
            // after a few frames and fails the checks below.
            const ProcessEnd end =
                RunParking({"--data-dir", (folder / "data").string(), "--headless", option,
                            std::string(option) == "--play" ? c.level : list, "--frames", "5"},
                           folder.path());
            EXPECT_EQ(end.exitCode, 2);
            EXPECT_NE(end.err.find(c.says), std::string::npos) << end.err;
            // The refusal must also name the option that gets past the lock.
            EXPECT_NE(end.err.find("--any-level"), std::string::npos) << end.err;
        }
    }
}

TEST(LevelShortcuts, AnyLevelPlaysALockedLevelAndSavesNothing) {
    const TestFolder folder("shortcuts_any_level");
    const auto data = folder / "data";
    const ProcessEnd end = RunParking({"--data-dir", data.string(), "--headless", "--play",
                                       "hard:3", "--any-level", "--autopilot"},
                                      folder.path());
    // The exit code and the complete dialog prove that the level was really played to its end.
    // Without them the missing keys below could simply mean that nothing happened.
    ASSERT_EQ(end.exitCode, 0) << end.out << end.err;
    EXPECT_NE(end.out.find("complete with"), std::string::npos) << end.out;
    auto store = Store(data);
    // The key must be absent, not merely unchanged, so even a starting balance written to the
    // store would fail here.
    EXPECT_FALSE(store->HasKey("Coins")) << "no reward kept";
    EXPECT_FALSE(store->HasKey("HardMode"));
    // The run may or may not have stored a game state. If it did, the locks in it must be
    // untouched.
    if (store->HasKey(game::kGameStateKey)) {
        const auto stored =
            engine::json::FromJson<game::GameData>(store->GetString(game::kGameStateKey));
        // Completing a level opens the one after it, so a saved hard:3 would show as entry 4
        // unlocked. Entry 0 is left out of the check.
        for (size_t i = 1; i < stored.data.hardLevelModel.size(); ++i)
            EXPECT_TRUE(stored.data.hardLevelModel[i].locked)
                << "hard level " << i << " opened: a hole";
    }
}

// A player's progress under version 1 survives the start of version 2.
TEST(LevelShortcuts, AnotherVersionKeepsTheProgressOfTheLast) {
    const TestFolder folder("shortcuts_versions");
    const auto data = folder / "data";
    const ProcessEnd played = RunParking({"--data-dir", data.string(), "--app-version", "1",
                                          "--headless", "--play", "easy:0", "--autopilot"},
                                         folder.path());
    ASSERT_EQ(played.exitCode, 0) << played.out << played.err;
    // The temporary store is destroyed at the end of this statement, so this process no longer
    // holds the file when the next child opens it.
    const int coins = Store(data)->GetInt("Coins");
    // A new player has 100 coins, so a higher balance shows that the reward was saved and gives
    // the later comparison something to lose.
    EXPECT_GT(coins, 100);
    // No level is played here, so whatever changes in the store comes from the start itself.
    const ProcessEnd next = RunParking({"--data-dir", data.string(), "--app-version", "2",
                                        "--skip-intro", "--headless", "--frames", "10"},
                                       folder.path());
    ASSERT_EQ(next.exitCode, 0) << next.out << next.err;
    auto store = Store(data);
    // The new version number proves that the second start wrote to the store, so the coins and the
    // lock below are read after the migration.
    EXPECT_EQ(store->GetString(game::kCurrentVersionKey), "2");
    EXPECT_EQ(store->GetInt("Coins"), coins);
    const auto stored =
        engine::json::FromJson<game::GameData>(store->GetString(game::kGameStateKey));
    // Entry 1 is the level that completing easy:0 opened in the first run.
    EXPECT_FALSE(stored.data.levelModel.at(1).locked);
}

}  // namespace
