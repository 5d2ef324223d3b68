#pragma once
// The writable SQLite file behind PrefsStore (see prefs_sqlite.h for its form). Internal to
// engine/prefs.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_sqlite.h"
#include "engine/prefs/prefs_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefsDatabase {
  public:
    // Opens or creates the file for writing and reads every row into entries. Null, with
    // `failure` saying why and whether the file is to blame, when it can't be written.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file,
                                               std::vector<PrefsStore::Entry>& entries,
                                               prefs_sqlite::Failure& failure);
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
