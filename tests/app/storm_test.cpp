// The game killed with SIGKILL at random moments of a headless campaign: after every kill the
// store passes SQLite's integrity check, its game state parses, and the levels opened so far
// never close again.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/json/record_json.h"
#include "game/progress/game_data.h"
#include "tests/app/parking_process_support.h"

namespace {

constexpr int kTrials = 60;
constexpr unsigned kSeed = 20261225;

struct StoreState {
    std::string integrity;  // "ok" for a sound file
    bool hasGameState = false;
    std::string gameState;
};

// Opens the file as the next start would (applying the WAL), independently of our store code.
StoreState Read(const std::filesystem::path& file) {
    StoreState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW)
        state.integrity = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'GameState'", -1, &statement,
                       nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW) {
        state.hasGameState = true;
        const void* bytes = sqlite3_column_blob(statement, 0);
        state.gameState.assign(static_cast<const char*>(bytes),
                               static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return state;
}

int OpenLevels(const game::GameData& g) {
    int open = 0;
    const auto count = [&open](const auto& list) {
        for (const auto& level : list) open += !level.locked;
    };
    count(g.data.levelModel);
    count(g.data.mediumLevelModel);
    count(g.data.hardLevelModel);
    count(g.data.trickyLevelModel);
    count(g.data.multiLevelModel);
    return open;
}

bool AnyFileStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    for (const auto& item : std::filesystem::directory_iterator(dir))
        if (item.path().filename().string().rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(Storm, AGameKilledAtRandomMomentsKeepsASoundStoreAndNeverLosesProgress) {
    const TestFolder folder("storm");
    const auto data = folder / "data";
    // Kills land anywhere in a whole easy campaign, as long as one takes on this machine now
    // (0.15 to 0.3 s from launch; several times that under the sanitizers), so most runs are cut
    // short however fast the game starts. Timed on its second run: the first one also sets up
    // its data folder.
    const auto timing = folder / "timing";
    const std::vector<std::string> campaign = {"--data-dir", timing.string(), "--headless",
                                               "--campaign", "easy"};
    ASSERT_EQ(RunParking(campaign, folder.path()).exitCode, 0);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunParking(campaign, folder.path()).exitCode, 0);
    const auto campaign_us = std::chrono::duration_cast<std::chrono::microseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
    std::mt19937 random(kSeed);
    // A run that ends before its kill narrows the window, so a loaded machine (slower launches,
    // quicker cached starts) still gets its kills mid-run instead of failing on timing.
    auto window_us = static_cast<double>(campaign_us);
    int openBefore = 0;
    int killed = 0;
    int runs = 0;
    for (; killed < kTrials && runs < 4 * kTrials; ++runs) {
        const int trial = runs;
        ParkingProcess game({"--data-dir", data.string(), "--headless", "--campaign", "easy"},
                            folder.path());
        ASSERT_TRUE(game.started());
        std::uniform_real_distribution<double> delay_us(0.0, window_us);
        usleep(static_cast<useconds_t>(delay_us(random)));
        game.Kill(SIGKILL);
        if (game.Wait().signal == SIGKILL)
            ++killed;
        else
            window_us = std::max(1000.0, window_us * 0.75);

        const auto file = data / "prefs.sqlite";
        if (!std::filesystem::exists(file)) {
            EXPECT_EQ(openBefore, 0) << "trial " << trial << ": the store is gone";
            continue;
        }
        const StoreState state = Read(file);
        ASSERT_EQ(state.integrity, "ok") << "trial " << trial;
        EXPECT_FALSE(AnyFileStartingWith(data, "prefs.sqlite.corrupt-")) << "trial " << trial;
        EXPECT_FALSE(AnyFileStartingWith(data, "GameState.unreadable-")) << "trial " << trial;
        if (!state.hasGameState) {
            EXPECT_EQ(openBefore, 0) << "trial " << trial << ": the game state is gone";
            continue;
        }
        game::GameData stored;
        ASSERT_NO_THROW(stored = engine::json::FromJson<game::GameData>(state.gameState))
            << "trial " << trial;
        const int open = OpenLevels(stored);
        EXPECT_GE(open, openBefore) << "trial " << trial << ": progress went back";
        openBefore = std::max(open, openBefore);
    }
    // Every counted run was cut short, and there was progress to lose.
    EXPECT_EQ(killed, kTrials);
    EXPECT_GT(openBefore, 5);
    std::printf("storm: %d runs, %d killed mid-run, %d levels open at the end\n", runs, killed,
                openBefore);
}

}  // namespace
