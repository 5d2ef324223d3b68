/*
 * Checks MergeStoredIntoTables, which takes a stored document and the game's tables and returns
 * the merged document with a list of changes. The larger test states each case as edits to fresh
 * copies of the same tables, then compares the result with the expected document and the number of
 * changes. It merges the result a second time as well, which must change nothing. The smaller test
 * pins the text of one change.
 */
#include "game/progress/table_merge.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/game/progress/small_tables.h"

namespace {

using game::GameData;

// Two skin lists of different lengths (3 and 4), so a merge that mixes them up shows.
GameData Tables() {
    return SmallTables(3, 4);
}

TEST(TableMerge, TheTablesGiveTheRecordsAndTheStoredDocumentKeepsWhatWasOpened) {
    using Edit = std::function<void(GameData&)>;
    const Edit none = [](GameData&) {};
    struct Case {
        const char* what;
        Edit stored;    // applied to a copy of the tables: what the store holds
        Edit tables;    // applied to the tables the game runs with
        // Starts from the tables after their own edit, so a case names only what the stored
        // document adds. In the grown case it already has 5 medium levels and just opens index 2.
        Edit expected;  // applied to those tables: the merged document
        // Counts entries per list, not per record: the easy and the hard list both being short
        // gives 2, however many records are missing.
        size_t changes;
    };
    const Case cases[] = {
        {"unchanged", none, none, none, 0},
        {"progress only", [](GameData& g) { g.data.levelModel[1].locked = false; }, none,
         [](GameData& g) { g.data.levelModel[1].locked = false; }, 0},
        {"short lists: one easy record, no hard ones",
         [](GameData& g) {
             g.data.levelModel.resize(1);
             g.data.hardLevelModel.clear();
         },
         none, none, 2},
        {"tables grown", [](GameData& g) { g.data.mediumLevelModel[2].locked = false; },
         [](GameData& g) { g.data.mediumLevelModel.resize(5); },
         [](GameData& g) { g.data.mediumLevelModel[2].locked = false; }, 1},
        {"tables shrunk: records only stored are dropped",
         [](GameData& g) {
             // Three records are stored and the tables keep two: index 1 stays open, index 2 goes
             // with its open lock, and the shorter list is one change.
             g.data.trickyLevelModel[1].locked = false;
             g.data.trickyLevelModel[2].locked = false;
         },
         [](GameData& g) { g.data.trickyLevelModel.resize(2); },
         [](GameData& g) { g.data.trickyLevelModel[1].locked = false; }, 1},
        {"every field but the lock comes from the tables",
         [](GameData& g) {
             // Clears the whole record first, so any field the merge failed to take from the
             // tables would show as a difference.
             g.data.multiLevelModel[1] = {};
             g.data.multiLevelModel[1].levelTitle = "Old title";
             g.data.multiLevelModel[1].unlockNextOnSucces = false;
             g.data.multiLevelModel[1].locked = false;
             g.data.characterModelT20[1] = {{false, 10}, 0.1f, 0.1f, 0.1f, 0.1f};
         },
         none,
         [](GameData& g) {
             g.data.multiLevelModel[1].locked = false;
             g.data.characterModelT20[1].isLocked = false;  // price and stats stay the tables'
         },
         2},
        {"a lock the stored document holds doesn't close what the tables open",
         [](GameData& g) { g.data.levelModel[0].locked = true; }, none, none, 1},
        {"a bought skin stays open at price 0; one opened otherwise shows the tables' price",
         [](GameData& g) {
             g.data.characterSkinT20[1].skinModel[2] = {false, 0};
             // Unlike the skin above, this one is open with a price left, so its 300 gives way to
             // the tables' 450. That changes car 1's list, and the stored 50 below changes car
             // 0's, which makes 2.
             g.data.characterSkinT20[1].skinModel[3] = {false, 300};
             g.data.characterSkinT20[0].skinModel[1].price = 50;  // still locked: the tables win
         },
         [](GameData& g) { g.data.characterSkinT20[1].skinModel[3].price = 450; },
         [](GameData& g) {
             g.data.characterSkinT20[1].skinModel[2] = {false, 0};
             g.data.characterSkinT20[1].skinModel[3] = {false, 450};
         },
         2},
        {"a car and its skin list added",
         [](GameData& g) { g.data.characterSkinT20[0].skinModel[2].isLocked = false; },
         [](GameData& g) {
             g.data.characterModelT20.push_back({{true, 9000}, 1, 1, 1, 1});
             // push_back may take an element of the same vector, even when it has to grow. The new
             // car's list is copied with skin 2 locked, so only car 0's may come out open.
             g.data.characterSkinT20.push_back(g.data.characterSkinT20[0]);
         },
         [](GameData& g) {
             // Opened without being bought, so it shows the tables' 300 and not 0. The 2 changes
             // are the longer car list and the longer list of skin lists.
             g.data.characterSkinT20[0].skinModel[2] = {false, 300};
         },
         2},
    };
    for (const Case& c : cases) {
        GameData tables = Tables();
        c.tables(tables);
        GameData stored = Tables();
        c.stored(stored);
        // Copied after the tables were edited; taken earlier, it would lack the grown or shrunk
        // lists.
        GameData expected = tables;
        c.expected(expected);
        const game::TableMerge merge = game::MergeStoredIntoTables(stored, tables);
        EXPECT_EQ(merge.merged, expected) << c.what;
        EXPECT_EQ(merge.changes.size(), c.changes)
            << c.what << ": " << ::testing::PrintToString(merge.changes);
        // Holds both ways: a change is reported exactly when the merged document differs from the
        // stored one.
        EXPECT_EQ(merge.changes.empty(), merge.merged == stored) << c.what;
        // Merging the result again changes nothing: a fitted document loads as it is.
        EXPECT_TRUE(game::MergeStoredIntoTables(merge.merged, tables).changes.empty()) << c.what;
    }
}

TEST(TableMerge, ChangesNameTheTableAndBothCounts) {
    GameData stored = Tables();
    // Leaves 1 of 3 easy records, the two numbers the message has to give in that order.
    stored.data.levelModel.resize(1);
    const auto changes = game::MergeStoredIntoTables(stored, Tables()).changes;
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], "data.levelModel: 1 stored records, 3 in the game's tables");
}

}  // namespace
