#pragma once
// The SQLite side of a store file, shared by the writable store and the readers that never write:
// one table prefs(key, type, value) in WAL mode with a full sync on every commit. Internal to
// engine/prefs.

#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"

struct sqlite3;

namespace engine::prefs_sqlite {

// Why a file couldn't be opened or read, and what that says about the file.
struct Failure {
    enum class Kind {
        Damaged,     // not a database, or fails its integrity check: it is to be set aside
        Unwritable,  // perhaps fine, but this process can't write it (permissions, read-only
                     // file system, full disk): read it without writing
        Busy,        // held by a foreign program or out of memory for now; the file isn't to blame
        Missing,     // no file there (readers only)
    };
    Kind kind = Kind::Damaged;
    std::string reason;
};

// Opens `file` for reading and writing, creating it when missing: WAL journal, full sync, integrity
// checked, the table created, every row read into `entries`. Null, with `failure` set, otherwise.
// Log lines about single rows name `shown_as` (the file a copy was made of), else `file`.
sqlite3* OpenWritable(const std::string& file, std::vector<PrefsStore::Entry>& entries,
                      Failure& failure, std::string_view shown_as = {});

// Opens an existing `file` read-only beside a writer that may be running: waits up to `busy_ms`
// for its write, then checks integrity and reads every row of the last commit. Writes nothing
// (a running writer's WAL index is shared).
bool ReadLive(const std::string& file, int busy_ms, std::vector<PrefsStore::Entry>& entries,
              Failure& failure);

void Close(sqlite3* db);

}  // namespace engine::prefs_sqlite
