#pragma once
// Bringing a preference store up to the running version of the game. It runs before any scene
// that owns the game-state document or the progress store is loaded, so no document in memory can
// later write an older state over it.
//
//   same version   nothing changes.
//   empty store    it only gets the version.
//   otherwise      (another version, or none with keys stored) every key the game documents is
//                  kept (SavedStateKeys() and the caller's `keptKeys`) and every other key is
//                  removed, with one log line naming them; the stored document is merged into the
//                  running build's initial tables (table_merge.h); an unreadable document is copied
//                  to a file in the data folder and the initial tables take its place. The merged
//                  document, the removals and the new version are one save: a crash leaves the old
//                  state (the next start migrates again) or the new one.
//
// Versions are compared byte for byte: "1.0A" and "1.0a" differ.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "game/progress/game_data.h"

namespace game {

struct StoreMigrationDef {
    std::string runningVersion;
    const GameData* initialTables = nullptr;  // required
    std::vector<std::string_view> keptKeys;   // kept besides the saved-state keys (the settings)
    std::filesystem::path dataDir;            // where an unreadable document is copied; empty: not
};

struct StoreMigration {
    enum class Outcome { Current, Stamped, Migrated, SaveFailed };
    Outcome outcome = Outcome::Current;
    std::string fromVersion;                // empty when none was stored
    std::vector<std::string> removedKeys;   // sorted
    std::vector<std::string> tableChanges;  // what the merge changed (table_merge.h)
    bool documentUnreadable = false;
};

// Needs a store with no unsaved changes (the migration's save would carry them along).
StoreMigration MigrateStore(engine::PrefsStore& prefs, const StoreMigrationDef& def);

}  // namespace game
