#pragma once
// The SQLite file behind PrefsStore: one table prefs(key, type, value) in WAL mode with a full
// sync on every commit. Internal to engine/prefs.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
public:
    // Opens or creates the file and reads every row into entries. A file that can't be opened,
    // isn't a database or fails the integrity check is set aside (see prefs_store.h) and replaced
    // by a fresh one. Null, logged, when no file can be used: the store then lives in memory.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file,
                                               std::vector<PrefsStore::Entry>& entries);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    struct Change {
        bool clear_all = false;  // applied first
        std::vector<std::string_view> deletes;
        std::vector<const PrefsStore::Entry*> upserts;
    };
    // One transaction, synced before it returns. False, logged and rolled back on failure.
    bool Write(const Change& change);

private:
    PrefsDatabase(std::string file, sqlite3* db);
    bool Prepare();
    static sqlite3_stmt* Bind(sqlite3_stmt* statement, const PrefsStore::Entry& entry);

    std::string file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* update_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

// Renames a broken store file (and its -wal/-journal companions) to
// "<name>.corrupt-<YYYYMMDD-HHMMSS>", adding "-2", "-3"... when that name is taken; drops the
// -shm index, which is rebuilt from the rest. Empty path when the rename failed.
std::filesystem::path SetAsideCorruptFile(const std::filesystem::path& file);

}  // namespace engine
