#pragma once
// The per-application preference store: 32-bit integers, 32-bit floats and strings under string keys.
//
// Writes land in memory at once and reach the disk only on Save(), which the engine calls on
// pause, background and quit (and game code after each document change). A save is one durable
// transaction: a crash or power cut at any moment leaves the state of the previous save or of
// this one, never a mix. Only keys changed since the last save are written.
//
// Opening never fails. A file that can't be opened, isn't a database or fails its integrity
// check is renamed aside to "<name>.corrupt-<YYYYMMDD-HHMMSS>", one log line names both files,
// and the store starts empty. Without any usable file the store runs in memory only (logged).
// One process at a time: a file another live store holds is left alone, and the newcomer runs
// in memory.
//
// Strings are byte strings (UTF-8 by convention) and may hold NULs. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PrefsDatabase;

class PrefsStore {
public:
    enum class Type { Int, Float, String };
    struct Entry {
        std::string key;
        Type type = Type::Int;
        std::int32_t i = 0;  // when type is Int
        float f = 0;         // when type is Float
        std::string s;       // when type is String
    };

    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file);
    // Keeps everything in memory; Save() only marks the writes as saved. For tests and as the
    // fallback when no file can be used.
    static std::unique_ptr<PrefsStore> OpenInMemory();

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
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the changes since the last save in one durable transaction. False (and logged) when
    // the disk refused; the changes stay pending and the next Save() tries again.
    bool Save();

    // Every key, sorted by key bytes; DumpJson gives the same as one JSON object, a key a line:
    // {"Coins":{"type":"int","value":100}, ...}.
    std::vector<Entry> Entries() const;
    std::string DumpJson() const;

    // The store file; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    PrefsStore();
    void Set(std::string_view key, Entry&& entry);

    std::filesystem::path file_;
    std::unique_ptr<PrefsDatabase> database_;  // null: memory only
    std::map<std::string, Entry, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;  // set or deleted since the last save
    bool cleared_ = false;                      // DeleteAll since the last save
};

}  // namespace engine
