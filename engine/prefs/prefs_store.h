#pragma once
// The per-application preference store: 32-bit integers, 32-bit floats and strings under string
// keys.
//
// Writes land in memory at once and reach the disk only on Save(), which the engine calls on
// pause, background and quit (and game code after each document change). A save is one durable
// transaction: a crash or power cut at any moment leaves the state of the previous save or of
// this one, never a mix. Only keys changed since the last save are written.
//
// Opening never fails; access() tells how the store met its file:
//   Writable  saves reach the file. One store holds a file at a time, by a lock on
//             "<file>.lock" (flock) that the kernel drops when the process dies.
//   ReadOnly  the file is sound but this process can't write it (a read-only file or folder, a
//             read-only file system, a full disk): its values are read, Save() keeps the changes
//             in memory and returns false, and saveProblem() says why (logged once).
//   InUse     another live store holds the file: this one starts empty, in memory.
//   Refused   the file, its journal or its lock is a symbolic link or not a plain file: it is left
//             alone and the store starts empty, in memory.
//   Memory    in memory by request (OpenInMemory), or no file could be used at all.
// Only a file that isn't a database or fails its integrity check is renamed aside to
// "<name>.corrupt-<YYYYMMDD-HHMMSS>" (one log line names both files) and replaced by a fresh one.
//
// A stored value whose type code and stored form disagree is kept unread (Type::Unreadable, with
// its original bytes; see prefs_value.h), and stays stored until its key is set or deleted.
//
// Strings are byte strings (UTF-8 by convention) and may hold NULs. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/file_lock.h"

namespace engine {

class PrefsDatabase;

class PrefsStore {
  public:
    enum class Type { Int, Float, String, Unreadable };
    enum class Access { Writable, ReadOnly, InUse, Refused, Memory };
    struct Entry {
        std::string key;
        Type type = Type::Int;
        std::int32_t i = 0;  // when type is Int
        float f = 0;         // when type is Float
        std::string s;       // when type is String; Unreadable: the stored bytes
    };

    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    // Keeps everything in memory; Save() only marks the writes as saved. For tests and as the
    // fallback when no file can be used.
    static std::unique_ptr<PrefsStore> OpenInMemory();
    // A store in memory holding this store's values, unsaved changes included, unreadable values
    // too: a run that must leave the file as it is plays on the copy.
    std::unique_ptr<PrefsStore> CopyInMemory() const;
    // How long an inspection waits by default for a running game's write to end.
    static constexpr int kWriteWait_ms = 1000;
    // Reads the file for inspection and changes nothing in its folder, not even while a game
    // writes it: a write in progress is waited for up to `writeWait_ms` and read once committed;
    // one that goes on longer is left alone and the last commit before it is read. The store is
    // ReadOnly. Null, with `problem` set, when nothing can be read (no file, a damaged file, a
    // link).
    static std::unique_ptr<PrefsStore> Inspect(const std::filesystem::path& file,
                                               std::string& problem,
                                               int writeWait_ms = kWriteWait_ms);

    // Does not save: writes since the last Save() are dropped, as they would be by a crash.
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // A missing key, or one holding another type, gives the fallback.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // Replaces the key's value, whatever type it held.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    std::optional<Type> TypeOf(std::string_view key) const;
    // The value as text whatever its type: a string's bytes, a number's digits, an unreadable
    // value's stored bytes. Empty for a missing key.
    std::string ValueText(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last save in one durable transaction. False (and logged) when
    // the disk refused; the changes stay pending and the next Save() tries again. Always false,
    // silently, for a ReadOnly store.
    bool Save();

    // Every key, sorted by key bytes; DumpJson gives the same as one JSON object, a key a line:
    // {"Coins":{"type":"int","value":100}, ...}; types "int", "float", "string", "unreadable".
    std::vector<Entry> Entries() const;
    std::string DumpJson() const;

    // The store file; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }
    Access access() const { return access_; }
    // Why saves don't reach the file; empty while they do, and for a store in memory by request.
    const std::string& saveProblem() const { return saveProblem_; }

  private:
    PrefsStore();
    void Set(std::string_view key, Entry&& entry);
    void Fill(std::vector<Entry>&& entries);
    // Opens the database for writing, setting a damaged file aside; falls back to reading it.
    void OpenFile(const std::filesystem::path& file);
    void RunWithoutFile(Access access, std::string problem);

    std::filesystem::path file_;
    Access access_ = Access::Memory;
    std::string saveProblem_;
    FileLock lock_;                            // held while Writable or ReadOnly
    std::unique_ptr<PrefsDatabase> database_;  // null unless Writable
    std::map<std::string, Entry, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // set or deleted since the last save
    bool cleared_ = false;                      // DeleteAll since the last save
};

}  // namespace engine
