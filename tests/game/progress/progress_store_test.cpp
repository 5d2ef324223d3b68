/*
 * Runs the progress store in an engine whose preferences lie in a temporary folder, and checks
 * both what the store answers and what text is stored under kGameStateKey. Start stands for a
 * process start: it loads a scene that AddProgressStore fills from the small tables, and a second
 * Start on the same folder reads what the first one left. Counting the log line "Saved" tells a
 * write from no write. The later tests first put a shorter, foreign or broken document in place,
 * then follow what the next start does with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/json/record_json.h"
#include "engine/log/log.h"
#include "game/progress/game_data_handler.h"
#include "game/progress/game_manager_t20.h"
#include "game/scenes/progress_store_object.h"
#include "tests/engine/prefs/prefs_raw_rows.h"

using namespace game;

namespace {

// Three levels per list, two cars with three skins each; level 0 open, level 1 doesn't open the
// next.
GameData SmallTables() {
    GameData g;
    // Records keep their defaults apart from these two changes, so levels 1 and 2 are locked, and
    // levels 0 and 2 are set to open the one after them.
    auto fill = [](auto& list) {
        list.resize(3);
        list[0].locked = false;
        list[1].unlockNextOnSucces = false;
    };
    fill(g.data.levelModel);
    fill(g.data.mediumLevelModel);
    fill(g.data.hardLevelModel);
    fill(g.data.trickyLevelModel);
    fill(g.data.multiLevelModel);
    g.data.characterModelT20.resize(2);
    g.data.characterModelT20[1].isLocked = true;
    g.data.characterModelT20[1].price = 2000;
    for (int car = 0; car < 2; ++car) {
        CharacterSkinT20Model skins;
        // Car 0 gets three skins and car 1 four, so a skin count shows which car was asked.
        skins.skinModel.resize(static_cast<size_t>(3 + car));
        // Starts at 1: skin 0 keeps the default record, which is open.
        for (size_t i = 1; i < skins.skinModel.size(); ++i) skins.skinModel[i] = {true, 300};
        g.data.characterSkinT20.push_back(skins);
    }
    return g;
}

class ProgressStoreTest : public ::testing::Test {
  protected:
    ProgressStoreTest() {
        dir =
            std::filesystem::temp_directory_path() /
            ("progress_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off leaves its folder behind, and a state stored there would make the
        // first Start look like a restart.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~ProgressStoreTest() override { std::filesystem::remove_all(dir); }

    // The caller owns the engine. Tests that start twice end the first engine before the second,
    // by a block or by reset, so two never work on the same folder at once.
    std::unique_ptr<engine::Engine> Start() {
        engine::EngineDef def;
        def.dataDir = dir;
        auto e = std::make_unique<engine::Engine>(def);
        const GameData tables = SmallTables();
        // The tables are captured by value because the scene builder is kept in the engine and
        // outlives this function.
        e->AddSceneToBuild("Menu", [tables](engine::Scene& s) { AddProgressStore(s, tables); });
        e->AddSceneToBuild("GamePlay", [tables](engine::Scene& s) { AddProgressStore(s, tables); });
        e->LoadSceneNow("Menu");
        return e;
    }
    std::string Stored(engine::Engine& e) { return e.prefs().GetString(kGameStateKey); }

    std::filesystem::path dir;
};

TEST_F(ProgressStoreTest, FirstStartStoresTheInitialTablesAtOnce) {
    // Set up before Start, because the save it counts happens while the scene loads.
    engine::log::Capture capture;
    auto e = Start();
    EXPECT_EQ(capture.Count("Saved"), 1);
    const auto root = nlohmann::json::parse(Stored(*e));
    ASSERT_EQ(root.size(), 1u);
    const auto& data = root.at("data");
    EXPECT_EQ(data.size(), 7u);
    for (auto& [name, value] : data.items()) EXPECT_TRUE(value.is_array()) << name;
    EXPECT_EQ(engine::json::FromJson<GameData>(Stored(*e)), SmallTables());
}

TEST_F(ProgressStoreTest, UnlockOpensTheNextLevelAndStoresItBeforeReturning) {
    auto e = Start();
    GameManagerT20* store = GameManagerT20::Instance(*e);
    ASSERT_NE(store, nullptr);
    store->UnlockNextLevel(0);
    EXPECT_FALSE(store->GetLevel(1).locked);
    // Read from the preferences with no frame run in between, so a write put off until later would
    // fail here.
    EXPECT_FALSE(engine::json::FromJson<GameData>(Stored(*e)).data.levelModel[1].locked);
}

TEST_F(ProgressStoreTest, UnlockIsIdenticalForEveryList) {
    auto e = Start();
    GameManagerT20& s = *GameManagerT20::Instance(*e);
    // `nextLocked` is given the tables parsed from the stored text, so a case passes only if its
    // change was saved and went to its own list.
    struct Case {
        const char* list;
        std::function<void()> unlock;
        std::function<bool(const GameData&)> nextLocked;
    };
    const Case cases[] = {
        {"easy", [&] { s.UnlockNextLevel(0); },
         [](const GameData& g) { return g.data.levelModel[1].locked; }},
        {"medium", [&] { s.UnlockNextMediumLevel(0); },
         [](const GameData& g) { return g.data.mediumLevelModel[1].locked; }},
        {"hard", [&] { s.UnlockNextHardLevel(0); },
         [](const GameData& g) { return g.data.hardLevelModel[1].locked; }},
        {"tricky", [&] { s.UnlockNextTrickyLevel(0); },
         [](const GameData& g) { return g.data.trickyLevelModel[1].locked; }},
        {"multi", [&] { s.UnlockNextMultiLevel(0); },
         [](const GameData& g) { return g.data.multiLevelModel[1].locked; }},
    };
    for (const Case& c : cases) {
        c.unlock();
        EXPECT_FALSE(c.nextLocked(engine::json::FromJson<GameData>(Stored(*e)))) << c.list;
    }
}

TEST_F(ProgressStoreTest, LevelThatDoesNotOpenTheNextWritesNothing) {
    auto e = Start();
    const std::string before = Stored(*e);
    engine::log::Capture capture;
    // Level 1 is the record with unlockNextOnSucces off, so level 2 must stay locked and no save
    // may follow.
    GameManagerT20::Instance(*e)->UnlockNextLevel(1);
    EXPECT_EQ(capture.Count("Saved"), 0);
    EXPECT_EQ(Stored(*e), before);
    EXPECT_TRUE(GameManagerT20::Instance(*e)->GetLevel(2).locked);
}

TEST_F(ProgressStoreTest, IndexPastTheTableThrowsAndChangesNothing) {
    auto e = Start();
    const std::string before = Stored(*e);
    GameManagerT20& s = *GameManagerT20::Instance(*e);
    EXPECT_THROW(s.UnlockNextLevel(2), std::out_of_range);  // 2 + 1 == count
    EXPECT_THROW(s.GetLevel(-1), std::out_of_range);
    // There are two cars, so 2 is the first index past the end. The comparison below shows that
    // none of these calls stored a change before throwing.
    EXPECT_THROW(s.UpdateCharacterT20(2, {}), std::out_of_range);
    EXPECT_EQ(Stored(*e), before);
}

TEST_F(ProgressStoreTest, TwoReplacesInOneFrameWriteTwiceAndTheSecondHoldsBoth) {
    auto e = Start();
    GameManagerT20& s = *GameManagerT20::Instance(*e);
    engine::log::Capture capture;
    // A local copy: the new title reaches the store only through UpdateLevel.
    LevelModelT20 renamed = s.GetLevel(2);
    renamed.levelTitle = "Renamed";
    s.UpdateLevel(2, renamed);
    CharacterModelT20 car = s.GetCharacterT20(1);
    car.isLocked = false;
    s.UpdateCharacterT20(1, car);
    // Two saves without a frame between them: writes aren't gathered. Each one stores the whole
    // document, so the second also holds the new title.
    EXPECT_EQ(capture.Count("Saved"), 2);
    const GameData stored = engine::json::FromJson<GameData>(Stored(*e));
    EXPECT_EQ(stored.data.levelModel[2].levelTitle, "Renamed");
    EXPECT_FALSE(stored.data.characterModelT20[1].isLocked);
}

TEST_F(ProgressStoreTest, SkinOperationsFollowTheSelectedCar) {
    auto e = Start();
    GameManagerT20& s = *GameManagerT20::Instance(*e);
    // Car 0 is selected at the start, and it has three skins.
    EXPECT_EQ(s.GetAllSkinsCount(), 3);
    EXPECT_FALSE(s.GetIfSkinBought(0));  // open: "bought" answers locked
    EXPECT_TRUE(s.GetIfSkinBought(1));
    // The skin calls look at this field each time, so from here on they answer for car 1 and its
    // four skins.
    s.selectedCharacter = 1;
    EXPECT_EQ(s.GetAllSkinsCount(), 4);
    // Turns the stored skin from locked at 300 into open at 0.
    s.UpdateCharacterSkin(2);
    EXPECT_FALSE(s.GetIfSkinBought(2));
    const auto stored =
        engine::json::FromJson<GameData>(Stored(*e)).data.characterSkinT20[1].skinModel[2];
    EXPECT_FALSE(stored.isLocked);
    EXPECT_EQ(stored.price, 0);
    // Car 1 has skins 0 to 3, so 4 is the first index past its list.
    EXPECT_THROW(s.GetIfSkinBought(4), std::out_of_range);
}

TEST_F(ProgressStoreTest, RestartKeepsTablesButNotTheCurrentLevels) {
    {
        auto e = Start();
        GameManagerT20& s = *GameManagerT20::Instance(*e);
        s.UnlockNextLevel(0);
        // The current levels live only in memory: the stored document has no place for them. After
        // the restart both are 0, while the unlock made above is still there.
        s.levelNo = 1;
        s.multiLevelNo = 2;
    }
    auto e = Start();  // a new process on the same data folder
    GameManagerT20& s = *GameManagerT20::Instance(*e);
    EXPECT_EQ(s.levelNo, 0);
    EXPECT_EQ(s.multiLevelNo, 0);
    EXPECT_TRUE(s.isFirstOpen);
    EXPECT_FALSE(s.GetLevel(1).locked);
}

TEST_F(ProgressStoreTest, StoreSurvivesSceneLoadsAndTheNewcomerIsNotUsed) {
    auto e = Start();
    GameManagerT20* first = GameManagerT20::Instance(*e);
    first->levelNo = 2;
    // GamePlay adds a progress store too, so Instance has a newcomer to pass over. The same
    // pointer and the kept levelNo of 2 show that the first one stays in use.
    e->LoadScene("GamePlay");
    e->Frame(0.01);
    EXPECT_EQ(GameManagerT20::Instance(*e), first);
    EXPECT_EQ(GameManagerT20::Instance(*e)->levelNo, 2);
}

TEST_F(ProgressStoreTest, AStoredDocumentShorterThanTheTablesIsMergedIntoThemLoggedAndSaved) {
    {
        auto e = Start();
        GameData shorter = SmallTables();
        // One easy record of three, no hard ones, and a medium level opened by the player. The
        // merge has to fill the gaps from the tables without losing what was stored.
        shorter.data.levelModel.resize(1);
        shorter.data.hardLevelModel.clear();
        shorter.data.mediumLevelModel[1].locked = false;
        // Goes past the store, straight into the preferences; Save writes it out before this
        // engine ends.
        e->prefs().SetString(kGameStateKey, engine::json::ToJson(shorter));
        e->prefs().Save();
    }
    engine::log::Capture capture;
    auto e = Start();
    GameManagerT20& s = *GameManagerT20::Instance(*e);
    EXPECT_EQ(s.GetTotalLevelCount(), 3);
    EXPECT_EQ(s.GetTotalHardLevelCount(), 3);
    EXPECT_FALSE(s.GetMediumLevel(1).locked);
    EXPECT_TRUE(capture.Contains("data.levelModel: 1 stored records, 3 in the game's tables"))
        << ::testing::PrintToString(capture.Lines());
    // Saved at once, so the list's progress can be recorded again and the next start is quiet.
    EXPECT_EQ(engine::json::FromJson<GameData>(Stored(*e)),
              GameDataHandler::Instance(*e)->gameData);
    // The stored hard list was empty, so this works only if the merged records are in use.
    s.UnlockNextHardLevel(0);
    // Drops the lines of the merging start, so that "fitted" could only come from the next one.
    capture.Clear();
    e.reset();
    auto again = Start();
    EXPECT_FALSE(GameManagerT20::Instance(*again)->GetHardLevel(1).locked);
    EXPECT_FALSE(capture.Contains("fitted"));
}

TEST_F(ProgressStoreTest, AGameStateOfAnotherStoredFormIsReadOrKeptWithItsBytes) {
    GameData progressed = SmallTables();
    progressed.data.levelModel[2].locked = false;
    const std::string document = engine::json::ToJson(progressed);
    struct Case {
        const char* what;
        int typeCode;
        std::string sqlValue;
        bool read;         // the document is used
        std::string kept;  // else the copy set aside holds these bytes
    };
    std::string quoted = document;
    // Doubles each single quote, as an SQL literal needs. The insert moves the found quote to at +
    // 1, so the search goes on at at + 2; at + 1 would find the same quote again without end.
    for (size_t at = 0; (at = quoted.find('\'', at)) != std::string::npos; at += 2)
        quoted.insert(at, "'");
    // The first case differs from the usual form only in how the value is stored, and is read. The
    // other two aren't usable documents, so their bytes must turn up in a copy.
    const Case cases[] = {
        {"a document as TEXT", 2, "CAST('" + quoted + "' AS TEXT)", true, ""},
        {"a float", 1, "3.5", false, "3.5"},
        {"a blob under the int type code", 0, "x'7b7d'", false, "{}"},
    };
    for (const Case& c : cases) {
        // Each case starts with an empty folder; otherwise the row or the copy left by the one
        // before would be counted too.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The row is written before the engine starts, so Start finds it as if an earlier run had
        // left it.
        RunSql(dir / "prefs.sqlite", "INSERT INTO prefs VALUES('GameState', " +
                                         std::to_string(c.typeCode) + ", " + c.sqlValue + ");");
        engine::log::Capture capture;
        auto e = Start();
        GameManagerT20& s = *GameManagerT20::Instance(*e);
        // Level 2 is locked in the small tables and open in the prepared document, so its lock
        // tells which of the two is in use.
        EXPECT_EQ(!s.GetLevel(2).locked, c.read) << c.what;
        std::vector<std::filesystem::path> copies;
        for (auto& f : std::filesystem::directory_iterator(dir))
            if (f.path().filename().string().rfind("GameState.unreadable-", 0) == 0)
                copies.push_back(f.path());
        // Stops the test on a wrong count, since copies[0] is read below.
        ASSERT_EQ(copies.size(), c.read ? 0u : 1u) << c.what;
        if (!c.read) {
            std::ifstream in(copies[0], std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.kept) << c.what;
            EXPECT_TRUE(capture.Contains("stored game state is unreadable")) << c.what;
        }
    }
}

// Loads reuse the records of a text they have seen; what a handler changed in memory without saving
// must not come back with them.
TEST_F(ProgressStoreTest, UnsavedChangesInMemoryAreNotWhatTheNextLoadReads) {
    {
        auto e = Start();
        GameManagerT20::Instance(*e)->UnlockNextLevel(0);  // stored: level 1 open
        // Changes the handler's data directly, without the save that UnlockNextLevel makes. After
        // the restart level 1 must be open and level 2 locked again.
        GameDataHandler::Instance(*e)->gameData.data.levelModel[2].locked = false;  // never stored
    }
    auto e = Start();
    const auto& levels = GameDataHandler::Instance(*e)->gameData.data.levelModel;
    EXPECT_FALSE(levels[1].locked);
    EXPECT_TRUE(levels[2].locked);
}

TEST_F(ProgressStoreTest, UnreadableStoredStateIsReportedKeptAsideAndTheGameGoesOn) {
    {
        auto e = Start();
        // Breaks off inside the word false, so the text can't be parsed as JSON.
        e->prefs().SetString(kGameStateKey, "{\"data\":{\"levelModel\":[{\"locked\":fals");
        e->prefs().Save();
    }
    engine::log::Capture capture;
    auto e = Start();
    EXPECT_TRUE(capture.Contains("stored game state is unreadable"))
        << ::testing::PrintToString(capture.Lines());
    GameManagerT20& s = *GameManagerT20::Instance(*e);
    EXPECT_EQ(s.GetTotalLevelCount(), 3);                  // the initial tables
    EXPECT_EQ(Stored(*e).substr(0, 10), "{\"data\":{\"");  // still stored as it was
    int copies = 0;
    for (auto& f : std::filesystem::directory_iterator(dir))
        copies += f.path().filename().string().rfind("GameState.unreadable-", 0) == 0;
    EXPECT_EQ(copies, 1);
    s.UnlockNextLevel(0);  // the next change overwrites the stored text with a good document
    // Parsing the broken text would throw, so this passes only once the unlock has replaced it.
    EXPECT_NO_THROW(engine::json::FromJson<GameData>(Stored(*e)));
}

}  // namespace
