/*
 * Keeps one SQLite connection and a set of statements prepared once, so that a save only binds and
 * steps them. Open gets the connection and its rows from prefs_sqlite::OpenWritable, then prepares
 * the statements; Write relies on both having succeeded. SetAsideCorruptFile works on file names
 * alone, without a connection.
 */
#include "engine/prefs/prefs_database.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "engine/log/log.h"
#include "engine/prefs/prefs_value.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "prefs";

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
    // Looks at the link itself, so a symbolic link that points nowhere still counts as a taken
    // name.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

}  // namespace

std::filesystem::path SetAsideCorruptFile(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + Stamp();
    std::filesystem::path aside = base;
    // If the plain name and "-2" are taken, the file gets "-3". A leftover -wal rules a name out
    // too, because SQLite would pair it with the renamed file.
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n)
        aside = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    // Nothing else has moved yet, so a failure here leaves the store and its companions together.
    if (ec) return {};
    // SQLite finds these by the database's name plus the suffix, so they must follow the file to
    // its new name.
    for (const char* companion : {"-wal", "-journal"}) {
        if (Exists(WithSuffix(file, companion)))
            std::filesystem::rename(WithSuffix(file, companion), WithSuffix(aside, companion), ec);
    }
    std::filesystem::remove(WithSuffix(file, "-shm"), ec);
    return aside;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const std::filesystem::path& file,
                                                   std::vector<PrefsStore::Entry>& entries,
                                                   prefs_sqlite::Failure& failure) {
    const std::string name = file.string();
    sqlite3* db = prefs_sqlite::OpenWritable(name, entries, failure);
    if (!db) return nullptr;
    // From here the object owns db, and the early return below closes it through the destructor.
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(name, db));
    if (!database->Prepare()) {
        // Busy rather than Damaged: OpenWritable has just checked and read the file, so it isn't
        // to blame.
        failure = {prefs_sqlite::Failure::Kind::Busy, "can't prepare its statements"};
        return nullptr;
    }
    return database;
}

PrefsDatabase::PrefsDatabase(std::string file, sqlite3* db) : file_(std::move(file)), db_(db) {}

PrefsDatabase::~PrefsDatabase() {
    // Statements go before the connection, which sqlite3_close_v2 would otherwise keep alive.
    // Finalizing null does nothing, so this also serves an object whose Prepare stopped halfway.
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, clear_, delete_, update_, insert_})
        sqlite3_finalize(statement);
    prefs_sqlite::Close(db_);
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
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) !=
            SQLITE_OK) {
            log::Error(kTag, file_ + ": can't prepare \"" + sql + "\": " + sqlite3_errmsg(db_));
            return false;
        }
    }
    return true;
}

// Binds key, type and value (?1, ?2, ?3) of the entry; its strings must outlive the step.
sqlite3_stmt* PrefsDatabase::Bind(sqlite3_stmt* statement, const PrefsStore::Entry& entry) {
    sqlite3_bind_text(statement, 1, entry.key.data(), static_cast<int>(entry.key.size()),
                      SQLITE_STATIC);
    switch (entry.type) {
        case PrefsStore::Type::Int:
            sqlite3_bind_int64(statement, 2, kIntTypeCode);
            sqlite3_bind_int(statement, 3, entry.i);
            break;
        case PrefsStore::Type::Float:
            sqlite3_bind_int64(statement, 2, kFloatTypeCode);
            sqlite3_bind_double(statement, 3, entry.f);
            break;
        case PrefsStore::Type::Unreadable:  // never set, so never written; kept as a string
        case PrefsStore::Type::String:
            sqlite3_bind_int64(statement, 2, kStringTypeCode);
            // A blob keeps every byte, NULs included; a null pointer would bind SQL NULL.
            sqlite3_bind_blob(statement, 3, entry.s.data(), static_cast<int>(entry.s.size()),
                              SQLITE_STATIC);
            break;
    }
    return statement;
}

bool PrefsDatabase::Write(const Change& change) {
    const auto run = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        // A statement must be reset before it can be bound again for the next key.
        sqlite3_reset(statement);
        return rc == SQLITE_DONE;
    };
    // A single change is a transaction of its own; BEGIN and COMMIT would only cost two more steps.
    const bool single = !change.clear_all && change.deletes.size() + change.upserts.size() == 1;
    // One upsert of an existing key runs just the UPDATE. A clear, or two or more keys, goes
    // between BEGIN and COMMIT so that it lands whole or not at all.
    bool ok = single || run(begin_);
    if (ok && change.clear_all) ok = run(clear_);
    // Deletes run before upserts, so a key in both lists ends up stored.
    for (std::string_view key : change.deletes) {
        if (!ok) break;
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        ok = run(delete_);
    }
    for (const PrefsStore::Entry* entry : change.upserts) {
        if (!ok) break;
        ok = run(Bind(update_, *entry));
        // The count covers rows the UPDATE matched, even if their values stayed the same, so 0
        // means the key is absent.
        if (ok && sqlite3_changes(db_) == 0) ok = run(Bind(insert_, *entry));
    }
    ok = ok && (single || run(commit_));
    if (!ok) {
        // The message is read before the rollback, which would replace it.
        log::Error(kTag, "saving " + file_ + " failed: " + sqlite3_errmsg(db_));
        // Autocommit is on when no transaction is open: a single change failed, BEGIN did, or
        // SQLite already rolled back by itself. ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(db_)) run(rollback_);
    }
    return ok;
}

}  // namespace engine
