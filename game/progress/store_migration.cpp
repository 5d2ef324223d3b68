/*
 * Brings a preference store to the running version: compare the stored version, drop unlisted
 * keys, refit the document, stamp the version, save. MigrateStore drives the steps, and its
 * helpers change the store without saving, so that everything reaches the disk through its one
 * Save. The helpers' findings are gathered in a single StoreMigration, which also feeds the
 * closing log line.
 */
#include "game/progress/store_migration.h"

#include <algorithm>
#include <stdexcept>

#include "engine/json/record_json.h"
#include "engine/log/log.h"
#include "game/progress/game_data_handler.h"
#include "game/progress/preference_keys.h"
#include "game/progress/table_merge.h"
#include "game/progress/unreadable_copy.h"

namespace game {
namespace {

// The key must match a listed name exactly, including case.
bool Kept(std::string_view key, const StoreMigrationDef& def) {
    const auto& saved = SavedStateKeys();
    return std::find(saved.begin(), saved.end(), key) != saved.end() ||
           std::find(def.keptKeys.begin(), def.keptKeys.end(), key) != def.keptKeys.end();
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ", ") + part;
    return out;
}

std::vector<std::string> RemoveUnknownKeys(engine::PrefsStore& prefs,
                                           const StoreMigrationDef& def) {
    // Names are collected first and deleted afterwards, so the store isn't changed while its
    // entries are being walked.
    std::vector<std::string> removed;
    for (const engine::PrefsStore::Entry& entry : prefs.Entries())
        if (!Kept(entry.key, def)) removed.push_back(entry.key);
    for (const std::string& key : removed) prefs.DeleteKey(key);
    if (!removed.empty())
        engine::log::Info("save",
                          "migration removed keys this version doesn't use: " + Joined(removed));
    return removed;
}

// The stored document merged into the initial tables, or the initial tables when it can't be read.
void MigrateDocument(engine::PrefsStore& prefs, const StoreMigrationDef& def,
                     StoreMigration& result) {
    if (!prefs.HasKey(kGameStateKey)) return;  // the document owner stores the tables at creation
    std::string reason;
    GameData stored;
    // The type is tested before the text is read, so a number stored under this key takes the
    // unreadable path and never reaches the parser.
    if (prefs.TypeOf(kGameStateKey) != engine::PrefsStore::Type::String) {
        reason = "stored as a value that is not a document";
    } else {
        try {
            stored = engine::json::FromJson<GameData>(prefs.GetString(kGameStateKey));
        } catch (const engine::json::Error& e) {
            reason = e.what();
        }
    }
    // The reason doubles as the failure flag: it stays empty when the document parsed.
    if (!reason.empty()) {
        result.documentUnreadable = true;
        engine::log::Error("save",
                           "stored game state is unreadable; the migration starts from the "
                           "game's tables: " +
                               reason);
        // Has to run before SetString below, which replaces the value being copied.
        KeepUnreadableCopy(def.dataDir, prefs.ValueText(kGameStateKey), reason);
        prefs.SetString(kGameStateKey, engine::json::ToJson(*def.initialTables));
        return;
    }
    TableMerge merge = MergeStoredIntoTables(stored, *def.initialTables);
    result.tableChanges = std::move(merge.changes);
    prefs.SetString(kGameStateKey, engine::json::ToJson(merge.merged));
}

}  // namespace

StoreMigration MigrateStore(engine::PrefsStore& prefs, const StoreMigrationDef& def) {
    if (!def.initialTables) throw std::invalid_argument("MigrateStore needs the initial tables");
    StoreMigration result;
    // Only a string counts as a version. A number under this key leaves fromVersion empty and,
    // since the store then isn't empty, leads to a full migration.
    const bool hasVersion = prefs.TypeOf(kCurrentVersionKey) == engine::PrefsStore::Type::String;
    if (hasVersion) result.fromVersion = prefs.GetString(kCurrentVersionKey);
    if (hasVersion && result.fromVersion == def.runningVersion) return result;

    // Tested before the stamp below, which adds an entry itself.
    if (prefs.Entries().empty()) {
        result.outcome = StoreMigration::Outcome::Stamped;
    } else {
        result.outcome = StoreMigration::Outcome::Migrated;
        result.removedKeys = RemoveUnknownKeys(prefs, def);
        MigrateDocument(prefs, def, result);
    }
    // Stamped only after the removals and the merge, so an exception from either leaves the old
    // version in place and the next start doesn't take the store for current.
    prefs.SetString(kCurrentVersionKey, def.runningVersion);
    if (!prefs.Save()) {
        // Replaces Stamped or Migrated, but the removed keys and table changes collected so far
        // remain in the result.
        result.outcome = StoreMigration::Outcome::SaveFailed;
        return result;
    }
    if (result.outcome == StoreMigration::Outcome::Migrated)
        engine::log::Info(
            "save", "store migrated from version \"" + result.fromVersion + "\" to \"" +
                        def.runningVersion + "\"" +
                        (result.tableChanges.empty() ? std::string()
                                                     : " (" + Joined(result.tableChanges) + ")"));
    return result;
}

}  // namespace game
