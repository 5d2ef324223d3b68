/*
 * Runs MigrateStore against stores seeded by hand and checks which keys, values and document they
 * hold afterwards. Seeding writes a version under kCurrentVersionKey and, in most tests, a JSON
 * game document under kGameStateKey; the call then gets kNew, tables from SmallTables, the
 * settings keys to keep and a directory for copies. Results are read back from the store itself as
 * well as from the returned StoreMigration. The last test works on a file and runs the migration
 * in a forked child that it kills, so that the parent can reopen the file and see what survived.
 */
#include "game/progress/store_migration.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/json/record_json.h"
#include "engine/log/log.h"
#include "game/progress/game_data_handler.h"
#include "game/progress/preference_keys.h"
#include "tests/game/progress/small_tables.h"

using namespace game;

namespace {

// The tests only need these two to differ. The letter-case test also relies on kNew's suffix being
// lower case.
constexpr const char* kOld = "1.0+aaaaaaaa";
constexpr const char* kNew = "1.1+bbbbbbbb";

GameData Tables(size_t levels = 3) {
    return SmallTables(levels);
}

// Parses the stored text afresh, so the checks see what the store holds and not an object left in
// memory.
GameData StoredDocument(const engine::PrefsStore& prefs) {
    return engine::json::FromJson<GameData>(prefs.GetString(kGameStateKey));
}

// Keys handed to the migration as settings to keep. ControlsScheme is listed and survives, while
// OldTutorialSeen is not listed and is removed.
const std::vector<std::string_view> kSettingsKeys = {"ControlsScheme", "AudioMusicVolume"};

TEST(StoreMigration, KeepsEveryDocumentedKeyAndWhatThePlayerOpened) {
    using Setup = std::function<void(engine::PrefsStore&)>;
    using Check = std::function<void(const engine::PrefsStore&)>;
    // These stay as SmallTables built them, so a record found open after migrating can only have
    // been opened by the stored document. MigrateStore gets their address, so they have to outlive
    // the call.
    const GameData tables = Tables();
    // A player of the old version: easy level 1 and medium open, car 1 bought, skin 2 of car 0
    // bought (price 0), 740 coins, consent refused, a setting changed, and two keys no version
    // documents.
    const Setup player = [](engine::PrefsStore& p) {
        // Starting from the same tables means that the three edits below are the only differences
        // between the stored document and the new tables.
        GameData old = Tables();
        old.data.levelModel[1].locked = false;
        old.data.characterModelT20[1].isLocked = false;
        old.data.characterSkinT20[0].skinModel[2] = {false, 0};
        p.SetString(kGameStateKey, engine::json::ToJson(old));
        p.SetString(kCurrentVersionKey, kOld);
        p.SetInt("Coins", 740);
        p.SetInt("MediumMode", 1);
        p.SetInt(kUserConsentKey, 0);
        p.SetInt(kTermsShownKey, 1);
        p.SetInt("ControlsScheme", 2);
        p.SetInt("OldTutorialSeen", 1);
        p.SetString("legacyName", "x");
    };
    // The setup fills an empty store, the migration runs, and the check then sees the store as
    // const. Lambdas may capture player and tables by reference because the cases are used up
    // within this test.
    struct Case {
        const char* what;
        Setup setup;
        StoreMigration::Outcome outcome;
        Check check;
    };
    const Case cases[] = {
        {"an empty store only gets the version", [](engine::PrefsStore&) {},
         StoreMigration::Outcome::Stamped,
         [](const engine::PrefsStore& p) {
             // A single entry means that neither a document nor coins were written. ASSERT returns
             // from this lambda only, so the remaining cases still run.
             ASSERT_EQ(p.Entries().size(), 1u);
             EXPECT_EQ(p.GetString(kCurrentVersionKey), kNew);
         }},
        {"the same version changes nothing",
         [&](engine::PrefsStore& p) {
             player(p);
             // Must follow player(), which writes kOld into the same key.
             p.SetString(kCurrentVersionKey, kNew);
         },
         StoreMigration::Outcome::Current,
         [](const engine::PrefsStore& p) {
             // A key nobody documents is still there, which shows that the cleaning is skipped
             // when the versions match.
             EXPECT_TRUE(p.HasKey("OldTutorialSeen"));
             EXPECT_FALSE(StoredDocument(p).data.levelModel[1].locked);
         }},
        {"another version keeps progress, coins, difficulties, purchases, a No and the settings",
         player, StoreMigration::Outcome::Migrated,
         [&](const engine::PrefsStore& p) {
             EXPECT_EQ(p.GetString(kCurrentVersionKey), kNew);
             EXPECT_EQ(p.GetInt("Coins"), 740);
             EXPECT_EQ(p.GetInt("MediumMode"), 1);
             // The fallback is 1 on purpose: if the key had been dropped, this would read 1 and
             // fail, whereas a fallback of 0 would look just like the player's refusal.
             EXPECT_EQ(p.GetInt(kUserConsentKey, 1), 0);
             EXPECT_EQ(p.GetInt(kTermsShownKey), 1);
             EXPECT_EQ(p.GetInt("ControlsScheme"), 2);
             EXPECT_FALSE(p.HasKey("OldTutorialSeen"));
             EXPECT_FALSE(p.HasKey("legacyName"));
             const GameData d = StoredDocument(p);
             EXPECT_FALSE(d.data.levelModel[1].locked);
             // The player never opened level 2, so this catches a merge that opens more than the
             // stored document did.
             EXPECT_TRUE(d.data.levelModel[2].locked);
             EXPECT_FALSE(d.data.characterModelT20[1].isLocked);
             // Price 0 has to come from the stored document, where it goes with a bought skin;
             // skin 1 below was not bought and stays locked.
             EXPECT_EQ(d.data.characterSkinT20[0].skinModel[2].price, 0);
             EXPECT_FALSE(d.data.characterSkinT20[0].skinModel[2].isLocked);
             EXPECT_TRUE(d.data.characterSkinT20[0].skinModel[1].isLocked);
         }},
        {"a version differing only in letter case migrates",
         [&](engine::PrefsStore& p) {
             player(p);
             // The same as kNew but for the case of the suffix, so versions have to be compared
             // exactly.
             p.SetString(kCurrentVersionKey, "1.1+BBBBBBBB");
         },
         StoreMigration::Outcome::Migrated,
         [](const engine::PrefsStore& p) {
             EXPECT_EQ(p.GetString(kCurrentVersionKey), kNew);
             EXPECT_FALSE(p.HasKey("OldTutorialSeen"));
         }},
        {"no version but a document migrates the same way",
         [&](engine::PrefsStore& p) {
             player(p);
             // The rest of the store remains, so the outcome must be Migrated and not the Stamped
             // of an empty store.
             p.DeleteKey(kCurrentVersionKey);
         },
         StoreMigration::Outcome::Migrated,
         [](const engine::PrefsStore& p) {
             EXPECT_EQ(p.GetString(kCurrentVersionKey), kNew);
             EXPECT_FALSE(StoredDocument(p).data.levelModel[1].locked);
             EXPECT_EQ(p.GetInt("Coins"), 740);
         }},
        {"a version stored as a number counts as none",
         [&](engine::PrefsStore& p) {
             player(p);
             // Replaces the text with an integer. The check reads the key as a string again, so
             // the migration has to overwrite the value with one of the right type.
             p.SetInt(kCurrentVersionKey, 11);
         },
         StoreMigration::Outcome::Migrated,
         [](const engine::PrefsStore& p) { EXPECT_EQ(p.GetString(kCurrentVersionKey), kNew); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto prefs = engine::PrefsStore::OpenInMemory();
        c.setup(*prefs);
        prefs->Save();
        // The braces hold the new version, the tables, the settings keys and the directory for
        // copies of an unreadable document, here left empty.
        const StoreMigration result = MigrateStore(*prefs, {kNew, &tables, kSettingsKeys, {}});
        EXPECT_EQ(result.outcome, c.outcome);
        c.check(*prefs);
    }
}

TEST(StoreMigration, TheStoredTablesFollowTheNewBuildsTables) {
    struct Case {
        const char* what;
        size_t storedLevels;
        size_t newLevels;
    };
    for (const Case& c : {Case{"grown", 3, 5}, Case{"shrunk", 5, 2}, Case{"unchanged", 3, 3}}) {
        SCOPED_TRACE(c.what);
        GameData old = Tables(c.storedLevels);
        // Index 1 exists even in the smallest new table, which has 2 levels, so the opened record
        // has a place to go in each case.
        old.data.hardLevelModel[1].locked = false;
        const GameData tables = Tables(c.newLevels);
        auto prefs = engine::PrefsStore::OpenInMemory();
        prefs->SetString(kGameStateKey, engine::json::ToJson(old));
        prefs->SetString(kCurrentVersionKey, kOld);
        prefs->Save();
        const StoreMigration result = MigrateStore(*prefs, {kNew, &tables, {}, {}});
        const GameData d = StoredDocument(*prefs);
        EXPECT_EQ(d.data.hardLevelModel.size(), c.newLevels);
        EXPECT_EQ(d.data.levelModel.size(), c.newLevels);
        EXPECT_FALSE(d.data.hardLevelModel[1].locked) << "kept open";
        // Only the hard list was opened at index 1; an open easy level here would mean that the
        // lists were mixed up.
        EXPECT_TRUE(d.data.levelModel[1].locked);
        // With 2 new levels there is no index 2 to look at.
        if (c.newLevels > 2) {
            EXPECT_TRUE(d.data.hardLevelModel[2].locked) << "new records keep their state";
        }
        // Only a difference in length counts here: 3 to 3 reports no change although a hard level
        // was opened, while 3 to 5 and 5 to 2 do report one.
        EXPECT_EQ(result.tableChanges.empty(), c.storedLevels == c.newLevels);
    }
}

TEST(StoreMigration, UnknownKeysGoWithOneLogLineNamingThem) {
    const GameData tables = Tables();
    auto prefs = engine::PrefsStore::OpenInMemory();
    prefs->SetString(kCurrentVersionKey, kOld);
    prefs->SetInt("Coins", 5);
    // Written before aLegacy, so the expected list, with aLegacy first, can't simply be the order
    // of writing.
    prefs->SetInt("zLegacy", 1);
    prefs->SetInt("aLegacy", 1);
    prefs->Save();
    // Has to exist before the migration runs, or its log line would be missed.
    engine::log::Capture capture;
    const StoreMigration result = MigrateStore(*prefs, {kNew, &tables, {}, {}});
    EXPECT_EQ(result.removedKeys, (std::vector<std::string>{"aLegacy", "zLegacy"}));
    EXPECT_EQ(capture.Count("aLegacy, zLegacy"), 1);
    // A separate line for each removed key would make this 2.
    EXPECT_EQ(capture.Count("removed keys"), 1);
    // No settings keys were passed, so Coins survives because the migration knows that key itself.
    EXPECT_EQ(prefs->GetInt("Coins"), 5);
}

TEST(StoreMigration, AnUnreadableDocumentIsCopiedAsideAndTheNewTablesUsed) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("migration_unreadable_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const GameData tables = Tables();
    // Two ways to be unreadable: JSON text that breaks off in the middle of a value, and an
    // integer where text is expected.
    for (const bool asNumber : {false, true}) {
        SCOPED_TRACE(asNumber ? "a number" : "broken text");
        auto prefs = engine::PrefsStore::OpenInMemory();
        if (asNumber)
            prefs->SetInt(kGameStateKey, 42);
        else
            prefs->SetString(kGameStateKey, "{\"data\":{\"levelModel\":[{\"locked\":fal");
        prefs->SetString(kCurrentVersionKey, kOld);
        prefs->SetInt("Coins", 300);
        prefs->Save();
        const StoreMigration result = MigrateStore(*prefs, {kNew, &tables, {}, dir});
        EXPECT_TRUE(result.documentUnreadable);
        EXPECT_EQ(engine::json::ToJson(StoredDocument(*prefs)), engine::json::ToJson(tables));
        EXPECT_EQ(prefs->GetInt("Coins"), 300);
        // Stays empty if no copy was made, which fails the comparison below. Each file is removed
        // once read, so the second round can't pick up the first round's copy.
        std::string copied;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path());
            copied.assign(std::istreambuf_iterator<char>(in), {});
            std::filesystem::remove(entry.path());
        }
        // The integer is copied as its decimal digits.
        EXPECT_EQ(copied, asNumber ? "42" : "{\"data\":{\"levelModel\":[{\"locked\":fal");
    }
    std::filesystem::remove_all(dir);
}

// The migration killed at seeded moments, in a child process: the store then holds the old state
// whole (the next start migrates again) or the new one whole, never a mix.
TEST(StoreMigration, KilledAtAnyMomentLeavesTheOldStateOrTheNew) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("migration_kill_" + std::to_string(getpid()));
    const auto file = dir / "prefs.sqlite";
    const GameData tables = Tables(40);
    GameData old = Tables(40);
    old.data.levelModel[7].locked = false;
    // The fixed seed repeats the same delays from run to run with a given standard library; where
    // in the migration a kill lands still depends on the machine.
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delay_us(0, 8000);
    int sawOld = 0, sawNew = 0;
    for (int trial = 0; trial < 24; ++trial) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        {
            // This scope closes the store before fork(), so the child inherits no open database
            // handle and both processes open the file for themselves.
            auto prefs = engine::PrefsStore::Open(file);
            prefs->SetString(kGameStateKey, engine::json::ToJson(old));
            prefs->SetString(kCurrentVersionKey, kOld);
            prefs->SetInt("Coins", 900);
            prefs->SetInt("legacyKey", 1);
            ASSERT_TRUE(prefs->Save());
        }
        // One second lets the first trial finish its migration, which is what the sawNew check at
        // the end counts on. The other trials wait between 0 and 8 ms.
        const int wait_us = trial == 0 ? 1000000 : delay_us(random);  // the first one finishes
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::log::SetQuiet(true);
            auto prefs = engine::PrefsStore::Open(file);
            MigrateStore(*prefs, {kNew, &tables, {}, {}});
            // _exit skips the exit handlers and stream buffers inherited from the parent, so the
            // child can't print or clean up on the test runner's behalf.
            _exit(0);
        }
        usleep(static_cast<useconds_t>(wait_us));
        // If the child has already ended, it stays a zombie until waitpid, so its id can't have
        // passed to another process and the signal does no harm.
        kill(child, SIGKILL);
        int status = 0;
        // The file is opened again only once the child is gone, along with whatever locks it held.
        waitpid(child, &status, 0);

        auto prefs = engine::PrefsStore::Open(file);
        ASSERT_EQ(prefs->access(), engine::PrefsStore::Access::Writable);
        // The version decides which state the trial expects, and the other keys must agree with
        // it: legacyKey is present only beside kOld, while the coins and the opened level are
        // there in both states.
        const bool migrated = prefs->GetString(kCurrentVersionKey) == kNew;
        (migrated ? sawNew : sawOld)++;
        EXPECT_EQ(prefs->GetString(kCurrentVersionKey), migrated ? kNew : kOld) << trial;
        EXPECT_EQ(prefs->HasKey("legacyKey"), !migrated) << trial;
        EXPECT_EQ(prefs->GetInt("Coins"), 900) << trial;
        const GameData d = StoredDocument(*prefs);
        EXPECT_FALSE(d.data.levelModel[7].locked) << trial;
        EXPECT_EQ(d.data.levelModel.size(), 40u) << trial;
    }
    EXPECT_GT(sawNew, 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
