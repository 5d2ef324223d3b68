#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>

#include "engine/log/log.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "prefs";

// One page holds the small keys and a game-state document of up to ~16 KB, so a typical save
// appends one page to the WAL. With 4 KB pages the document becomes an overflow chain of four
// frames and a save costs ~1.4x as much; 32 KB pages only add bytes to every sync. New files only.
constexpr const char* kPageSizePragma = "PRAGMA page_size=16384";

// Why an open attempt failed, and whether the file itself is to blame.
struct Failure {
    std::string reason;
    bool file_is_bad = true;  // false: busy, out of memory or disk full; setting aside won't help
};

Failure FailureOf(sqlite3* db, int rc) {
    const int primary = rc & 0xFF;
    const bool environment =
        primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_NOMEM || primary == SQLITE_FULL;
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {std::move(reason), !environment};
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

bool ReadRows(sqlite3* db, std::vector<PrefsStore::Entry>& entries, Failure& failure) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        PrefsStore::Entry entry;
        const auto* key = sqlite3_column_text(statement, 0);
        entry.key.assign(key ? reinterpret_cast<const char*>(key) : "",
                         static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        const int type = sqlite3_column_int(statement, 1);
        const int value_type = sqlite3_column_type(statement, 2);
        if (type == 0 && value_type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
            if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
                log::Warn(kTag, "key \"" + entry.key + "\": integer out of 32-bit range, skipped");
                continue;
            }
            entry.type = PrefsStore::Type::Int;
            entry.i = static_cast<std::int32_t>(value);
        } else if (type == 1 && (value_type == SQLITE_FLOAT || value_type == SQLITE_NULL)) {
            entry.type = PrefsStore::Type::Float;
            // SQLite stores a NaN as NULL.
            entry.f = value_type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                : static_cast<float>(sqlite3_column_double(statement, 2));
        } else if (type == 2 && (value_type == SQLITE_BLOB || value_type == SQLITE_NULL)) {
            entry.type = PrefsStore::Type::String;
            const void* bytes = sqlite3_column_blob(statement, 2);
            const int size = sqlite3_column_bytes(statement, 2);
            if (bytes) entry.s.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
        } else {
            log::Warn(kTag, "key \"" + entry.key + "\": unknown value type, skipped");
            continue;
        }
        entries.push_back(std::move(entry));
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_DONE) return true;
    failure = FailureOf(db, rc);
    return false;
}

// Opens, configures, checks and reads the file; db is left open only on success.
bool TryOpen(const std::string& file, sqlite3*& db, std::vector<PrefsStore::Entry>& entries, Failure& failure) {
    entries.clear();
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string answer;
    bool ok = rc == SQLITE_OK;
    if (!ok) failure = FailureOf(db, rc);
    if (ok) sqlite3_busy_timeout(db, 500);
    ok = ok && Exec(db, kPageSizePragma, failure);
    // One process owns the store: an exclusive lock keeps the WAL index in memory (no -shm
    // mapping, no lock calls per transaction).
    ok = ok && Exec(db, "PRAGMA locking_mode=EXCLUSIVE", failure);
    ok = ok && QueryText(db, "PRAGMA journal_mode=WAL", answer, failure);
    if (ok && answer != "wal") {
        failure = {"journal mode stays \"" + answer + "\"", true};
        ok = false;
    }
    // FULL syncs the WAL on every commit: a save survives a power cut once Save() returned.
    ok = ok && Exec(db, "PRAGMA synchronous=FULL", failure);
    // Checkpoint every ~100 pages (~100 saves): the WAL stays a small file that is overwritten in
    // place, so a commit's sync flushes data blocks only, never a grown file size. The default
    // (1000 pages of 16 KB) keeps the WAL growing for long stretches, and a save then costs
    // about twice as much.
    ok = ok && Exec(db, "PRAGMA wal_autocheckpoint=100", failure);
    ok = ok && QueryText(db, "PRAGMA integrity_check", answer, failure);
    if (ok && answer != "ok") {
        failure = {"integrity check: " + answer.substr(0, 200), true};
        ok = false;
    }
    ok = ok && Exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                    failure);
    ok = ok && ReadRows(db, entries, failure);
    if (!ok) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    return ok;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

}  // namespace

std::filesystem::path SetAsideCorruptFile(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + Stamp();
    std::filesystem::path aside = base;
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n) aside = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) return {};
    for (const char* companion : {"-wal", "-journal"}) {
        if (Exists(WithSuffix(file, companion))) std::filesystem::rename(WithSuffix(file, companion), WithSuffix(aside, companion), ec);
    }
    std::filesystem::remove(WithSuffix(file, "-shm"), ec);
    return aside;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file,
                                                   std::vector<PrefsStore::Entry>& entries) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string name = file.string();
    sqlite3* db = nullptr;
    Failure failure;
    if (!TryOpen(name, db, entries, failure)) {
        if (!failure.file_is_bad) {
            log::Error(kTag, "can't use " + name + " now (" + failure.reason + "); preferences stay in memory");
            return nullptr;
        }
        const std::filesystem::path aside = SetAsideCorruptFile(file);
        if (aside.empty()) {
            log::Error(kTag, "store file " + name + " is unusable (" + failure.reason +
                                 ") and can't be set aside; preferences stay in memory");
            return nullptr;
        }
        log::Warn(kTag, "store file " + name + " is unusable (" + failure.reason + "); kept as " + aside.string() +
                            ", starting a fresh store");
        if (!TryOpen(name, db, entries, failure)) {
            log::Error(kTag, "can't create " + name + " (" + failure.reason + "); preferences stay in memory");
            return nullptr;
        }
    }
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(name, db));
    if (!database->Prepare()) return nullptr;
    return database;
}

PrefsDatabase::PrefsDatabase(std::string file, sqlite3* db) : file_(std::move(file)), db_(db) {}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, clear_, delete_, update_, insert_}) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

bool PrefsDatabase::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&begin_, "BEGIN"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&clear_, "DELETE FROM prefs"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        // An UPDATE, then an INSERT when no row matched: for the usual case, a key that exists,
        // this costs ~6 us less CPU than one INSERT ... ON CONFLICT DO UPDATE.
        {&update_, "UPDATE prefs SET type = ?2, value = ?3 WHERE key = ?1"},
        {&insert_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
            log::Error(kTag, file_ + ": can't prepare \"" + sql + "\": " + sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

// Binds key, type and value (?1, ?2, ?3) of the entry; its strings must outlive the step.
sqlite3_stmt* PrefsDatabase::Bind(sqlite3_stmt* statement, const PrefsStore::Entry& entry) {
    sqlite3_bind_text(statement, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
    switch (entry.type) {
        case PrefsStore::Type::Int:
            sqlite3_bind_int(statement, 2, 0);
            sqlite3_bind_int(statement, 3, entry.i);
            break;
        case PrefsStore::Type::Float:
            sqlite3_bind_int(statement, 2, 1);
            sqlite3_bind_double(statement, 3, entry.f);
            break;
        case PrefsStore::Type::String:
            sqlite3_bind_int(statement, 2, 2);
            // A blob keeps every byte, NULs included; a null pointer would bind SQL NULL.
            sqlite3_bind_blob(statement, 3, entry.s.data(), static_cast<int>(entry.s.size()), SQLITE_STATIC);
            break;
    }
    return statement;
}

bool PrefsDatabase::Write(const Change& change) {
    const auto run = [this](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    // A single change is a transaction of its own; BEGIN and COMMIT would only cost two more steps.
    const bool single = !change.clear_all && change.deletes.size() + change.upserts.size() == 1;
    bool ok = single || run(begin_);
    if (ok && change.clear_all) ok = run(clear_);
    for (std::string_view key : change.deletes) {
        if (!ok) break;
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        ok = run(delete_);
    }
    for (const PrefsStore::Entry* entry : change.upserts) {
        if (!ok) break;
        ok = run(Bind(update_, *entry));
        if (ok && sqlite3_changes(db_) == 0) ok = run(Bind(insert_, *entry));
    }
    ok = ok && (single || run(commit_));
    if (!ok) {
        log::Error(kTag, "saving " + file_ + " failed: " + sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
    }
    return ok;
}

}  // namespace engine
