#include "engine/prefs/prefs_sqlite.h"

#include <sqlite3.h>

#include "engine/log/log.h"
#include "engine/prefs/prefs_value.h"

namespace engine::prefs_sqlite {
namespace {

constexpr std::string_view kTag = "prefs";

// One page holds the small keys and a game-state document of up to ~16 KB, so a typical save
// appends one page to the WAL. With 4 KB pages the document becomes an overflow chain of four
// frames and a save costs ~1.4x as much; 32 KB pages only add bytes to every sync. New files only.
constexpr const char* kPageSizePragma = "PRAGMA page_size=16384";

Failure FailureOf(sqlite3* db, int rc) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    switch (rc & 0xFF) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {Failure::Kind::Damaged, std::move(reason)};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
            return {Failure::Kind::Busy, std::move(reason)};
        default:  // read-only, can't open, permission, I/O error, disk full
            return {Failure::Kind::Unwritable, std::move(reason)};
    }
}

bool Exec(sqlite3* db, const char* sql, Failure& failure) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    failure = FailureOf(db, rc);
    return false;
}

// Runs a pragma that answers with text rows and returns them joined by "; ".
bool QueryText(sqlite3* db, const char* sql, std::string& answer, Failure& failure) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    answer.clear();
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!answer.empty()) answer += "; ";
        const auto* text = sqlite3_column_text(statement, 0);
        answer += text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE) return true;
    failure = FailureOf(db, rc);
    return false;
}

bool CheckIntegrity(sqlite3* db, Failure& failure) {
    std::string answer;
    if (!QueryText(db, "PRAGMA integrity_check", answer, failure)) return false;
    if (answer == "ok") return true;
    failure = {Failure::Kind::Damaged, "integrity check: " + answer.substr(0, 200)};
    return false;
}

StorageClass ClassOf(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return StorageClass::Integer;
        case SQLITE_FLOAT:
            return StorageClass::Real;
        case SQLITE_TEXT:
            return StorageClass::Text;
        case SQLITE_BLOB:
            return StorageClass::Blob;
        default:
            return StorageClass::Null;
    }
}

std::string_view BytesOf(sqlite3_stmt* statement, int column) {
    // For a number this is its text form; the storage class was read before, so the conversion
    // doesn't change what ClassOf saw.
    const void* bytes = sqlite3_column_blob(statement, column);
    const int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string_view();
}

bool ReadRows(sqlite3* db, std::string_view shown_as, std::vector<PrefsStore::Entry>& entries,
              Failure& failure) {
    entries.clear();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr);
    std::string problem;
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        StoredValue value;
        value.typeCodeClass = ClassOf(statement, 1);
        value.typeCode = sqlite3_column_int64(statement, 1);
        value.storage = ClassOf(statement, 2);
        value.integer = sqlite3_column_int64(statement, 2);
        value.real = sqlite3_column_double(statement, 2);
        value.bytes = BytesOf(statement, 2);
        entries.push_back(DecodeStoredValue(BytesOf(statement, 0), value, &problem));
        if (!problem.empty()) {
            log::Warn(kTag, std::string(shown_as) + ": key \"" + entries.back().key +
                                "\": " + problem + "; kept as stored");
        }
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE) return true;
    failure = FailureOf(db, rc);
    return false;
}

}  // namespace

sqlite3* OpenWritable(const std::string& file, std::vector<PrefsStore::Entry>& entries,
                      Failure& failure, std::string_view shown_as) {
    entries.clear();
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    std::string answer;
    bool ok = rc == SQLITE_OK;
    if (!ok) failure = FailureOf(db, rc);
    // SQLite falls back to reading a file it may not write; such a store is opened read-only by
    // the caller instead.
    if (ok && sqlite3_db_readonly(db, "main") == 1) {
        failure = {Failure::Kind::Unwritable, "the file can only be opened for reading"};
        ok = false;
    }
    if (ok) sqlite3_busy_timeout(db, 500);
    ok = ok && Exec(db, kPageSizePragma, failure);
    ok = ok && QueryText(db, "PRAGMA journal_mode=WAL", answer, failure);
    if (ok && answer != "wal") {
        failure = {Failure::Kind::Unwritable, "journal mode stays \"" + answer + "\""};
        ok = false;
    }
    // FULL syncs the WAL on every commit: a save survives a power cut once Save() returned.
    ok = ok && Exec(db, "PRAGMA synchronous=FULL", failure);
    // Checkpoint every ~100 pages (~100 saves): the WAL stays a small file that is overwritten in
    // place, so a commit's sync flushes data blocks only, never a grown file size. The default
    // (1000 pages of 16 KB) keeps the WAL growing for long stretches, and a save then costs
    // about twice as much.
    ok = ok && Exec(db, "PRAGMA wal_autocheckpoint=100", failure);
    ok = ok && CheckIntegrity(db, failure);
    ok = ok && Exec(db,
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER "
                    "NOT NULL, value)",
                    failure);
    ok = ok && ReadRows(db, shown_as.empty() ? file : shown_as, entries, failure);
    if (!ok) {
        Close(db);
        return nullptr;
    }
    return db;
}

bool ReadLive(const std::string& file, int busy_ms, std::vector<PrefsStore::Entry>& entries,
              Failure& failure) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
    bool ok = rc == SQLITE_OK;
    if (!ok) failure = FailureOf(db, rc);
    if (ok) sqlite3_busy_timeout(db, busy_ms);
    // One read transaction: the integrity check and the rows see the same commit.
    ok = ok && Exec(db, "BEGIN", failure);
    ok = ok && CheckIntegrity(db, failure);
    ok = ok && ReadRows(db, file, entries, failure);
    Close(db);
    return ok;
}

void Close(sqlite3* db) {
    sqlite3_close_v2(db);
}

}  // namespace engine::prefs_sqlite
