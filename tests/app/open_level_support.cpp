/*
 * Prepares a prefs store for tests that start the game on a level which is locked at first. One
 * lock is cleared in the initial tables in memory, and the whole state is then written as JSON
 * under the key the game reads. It has to run before the game is started on the same folder.
 */
#include "tests/app/open_level_support.h"

#include <gtest/gtest.h>

#include "engine/json/record_json.h"
#include "engine/prefs/prefs_store.h"
#include "game/content_paths.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/progress/game_data_handler.h"
#include "game/progress/initial_tables.h"

void OpenLevelInStore(const std::filesystem::path& dataDir, const game::PlayRequest& level) {
    game::GameData tables =
        game::LoadInitialTables(game::DefaultContentDir() / "progress" / "initial_game_state.json");
    game::DataModel& d = tables.data;
    // A negative index becomes a huge size_t, so at() throws for it just as it does for an index
    // past the end of the list.
    const auto i = static_cast<size_t>(level.index);
    switch (level.list) {
        case game::LevelListKind::Easy:
            d.levelModel.at(i).locked = false;
            break;
        case game::LevelListKind::Medium:
            d.mediumLevelModel.at(i).locked = false;
            break;
        case game::LevelListKind::Hard:
            d.hardLevelModel.at(i).locked = false;
            break;
        case game::LevelListKind::Multi:
            d.multiLevelModel.at(i).locked = false;
            break;
        case game::LevelListKind::Tricky:
            d.trickyLevelModel.at(i).locked = false;
            break;
    }
    // SQLite creates a missing database file but not the folders above it.
    std::filesystem::create_directories(dataDir);
    auto store = engine::PrefsStore::Open(dataDir / "prefs.sqlite");
    store->SetString(game::kGameStateKey, engine::json::ToJson(tables));
    // Hard lies behind medium, so a hard level sets both mode keys, a medium level sets one and
    // the other lists set none.
    if (level.list == game::LevelListKind::Medium || level.list == game::LevelListKind::Hard)
        store->SetInt(game::kMediumModeKey, 1);
    if (level.list == game::LevelListKind::Hard) store->SetInt(game::kHardModeKey, 1);
    // A failed ASSERT_ returns from this function only. The calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(store->Save());
}
