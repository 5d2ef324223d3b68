#include "engine/prefs/prefs_store.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/json/json_text.h"
#include "engine/log/log.h"
#include "engine/prefs/plain_file.h"
#include "engine/prefs/prefs_database.h"
#include "engine/prefs/prefs_snapshot.h"

namespace engine {

namespace {

constexpr std::string_view kTag = "prefs";
// An inspection holds the lock for the milliseconds it takes to copy the file; a store opening
// meanwhile waits for it rather than report the file in use.
constexpr int kLockWait_ms = 250;

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

std::filesystem::path LockFileOf(const std::filesystem::path& file) {
    return WithSuffix(file, ".lock");
}

// The first of the store's own files that is a link or not a plain file, with why.
std::string OwnFileProblem(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".lock"}) {
        if (std::string why = NotAPlainFile(WithSuffix(file, suffix)); !why.empty()) return why;
    }
    return {};
}

// errno of a refused write access to `path`, 0 when it may be written.
int WriteDenied(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

// Why a sound store file can't be written, in the player's terms where we can tell.
std::string WhyUnwritable(const std::filesystem::path& file, const std::string& reason) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code ec;
    const bool exists = std::filesystem::exists(file, ec);
    const int fileDenied = exists ? WriteDenied(file) : 0;
    const int folderDenied = fileDenied ? 0 : WriteDenied(folder);
    if (fileDenied == EROFS || folderDenied == EROFS)
        return folder.string() + " is on a read-only file system";
    if (fileDenied) return file.string() + " is read-only";
    if (folderDenied == ENOENT) return "the folder " + folder.string() + " can't be made";
    if (folderDenied) return "the folder " + folder.string() + " is read-only";
    return file.string() + ": " + reason;
}

}  // namespace

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    if (std::string why = OwnFileProblem(file); !why.empty()) {
        store->RunWithoutFile(Access::Refused,
                              why + "; the store must be a plain file in its folder");
        return store;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // A lock file that can't be made means a folder we can't write either; the open finds out.
    store->lock_ = FileLock::TryLock(LockFileOf(file), FileLock::Mode::Exclusive,
                                     FileLock::Create::IfMissing, kLockWait_ms);
    if (store->lock_.busy()) {
        store->RunWithoutFile(Access::InUse,
                              file.string() + " is in use by another running program");
        return store;
    }
    store->OpenFile(file);
    return store;
}

void PrefsStore::OpenFile(const std::filesystem::path& file) {
    using Kind = prefs_sqlite::Failure::Kind;
    const std::string name = file.string();
    std::vector<Entry> entries;
    prefs_sqlite::Failure failure;
    database_ = PrefsDatabase::Open(file, entries, failure);
    // A file that can't be written is read from a copy: that tells a sound file from a damaged one.
    if (!database_ && failure.kind == Kind::Unwritable) {
        const std::string why = WhyUnwritable(file, failure.reason);
        if (ReadSnapshot(file, entries, failure) || failure.kind == Kind::Missing) {
            access_ = Access::ReadOnly;
            saveProblem_ = why;
            file_ = file;
            log::Warn(kTag, "saves can't be written: " + why +
                                "; the stored values are used, changes last until the game ends");
            Fill(std::move(entries));
            return;
        }
    }
    if (!database_ && failure.kind == Kind::Damaged) {
        const std::filesystem::path aside = SetAsideCorruptFile(file);
        if (aside.empty()) {
            RunWithoutFile(Access::Memory, "store file " + name + " is unusable (" +
                                               failure.reason + ") and can't be set aside");
            return;
        }
        log::Warn(kTag, "store file " + name + " is unusable (" + failure.reason + "); kept as " +
                            aside.string() + ", starting a fresh store");
        database_ = PrefsDatabase::Open(file, entries, failure);
    }
    if (!database_) {
        RunWithoutFile(Access::Memory, "can't use " + name + " (" + failure.reason + ")");
        return;
    }
    access_ = Access::Writable;
    file_ = file;
    Fill(std::move(entries));
}

void PrefsStore::RunWithoutFile(Access access, std::string problem) {
    access_ = access;
    saveProblem_ = std::move(problem);
    lock_ = {};
    log::Error(kTag, saveProblem_ + "; preferences stay in memory");
}

void PrefsStore::Fill(std::vector<Entry>&& entries) {
    for (Entry& entry : entries) {
        std::string key = entry.key;
        values_.insert_or_assign(std::move(key), std::move(entry));
    }
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore());
}

std::unique_ptr<PrefsStore> PrefsStore::CopyInMemory() const {
    std::unique_ptr<PrefsStore> copy = OpenInMemory();
    copy->values_ = values_;
    return copy;
}

std::unique_ptr<PrefsStore> PrefsStore::Inspect(const std::filesystem::path& file,
                                                std::string& problem, int writeWait_ms) {
    problem = OwnFileProblem(file);
    if (!problem.empty()) return nullptr;
    // Held (shared) while the copy is made, so that no game starts writing in the middle of it;
    // busy means a game is running, and its last commit is read in place.
    const FileLock lock =
        FileLock::TryLock(LockFileOf(file), FileLock::Mode::Shared, FileLock::Create::Never);
    std::vector<Entry> entries;
    prefs_sqlite::Failure failure;
    using Kind = prefs_sqlite::Failure::Kind;
    bool read =
        lock.busy() && prefs_sqlite::ReadLive(file.string(), writeWait_ms, entries, failure);
    // A game that can't write its store either (a read-only folder) shares no WAL index with a
    // reader; it changes nothing, so a copy is as good. A write that outlasts the wait keeps its
    // changes in its WAL frames until it commits: a copy of the file and the WAL recovers only
    // committed frames, so it reads the last commit.
    if (!read && (!lock.busy() || failure.kind != Kind::Damaged))
        read = ReadSnapshot(file, entries, failure);
    if (!read) {
        problem = failure.kind == Kind::Damaged
                      ? file.string() + " is damaged (" + failure.reason + ")"
                  : failure.kind == Kind::Missing
                      ? failure.reason  // names the file
                      : "can't read " + file.string() + " (" + failure.reason + ")";
        return nullptr;
    }
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    store->access_ = Access::ReadOnly;
    store->saveProblem_ = "opened for inspection only";
    store->file_ = file;
    store->Fill(std::move(entries));
    return store;
}

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.type == Type::Int ? it->second.i : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    return it != values_.end() && it->second.type == Type::Float ? it->second.f : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    return std::string(it != values_.end() && it->second.type == Type::String
                           ? std::string_view(it->second.s)
                           : fallback);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) {
    Entry entry;
    entry.type = Type::Int;
    entry.i = value;
    Set(key, std::move(entry));
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Entry entry;
    entry.type = Type::Float;
    entry.f = value;
    Set(key, std::move(entry));
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    const auto it = values_.find(key);
    if (it != values_.end() && it->second.type == Type::String) {
        if (it->second.s == value) return;
        it->second.s.assign(value);  // reuses the buffer: the game document is rewritten often
        dirty_.emplace(key);
        return;
    }
    Entry entry;
    entry.type = Type::String;
    entry.s = value;
    Set(key, std::move(entry));
}

void PrefsStore::Set(std::string_view key, Entry&& entry) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        Entry& old = it->second;
        // Bitwise for floats, so that -0 replacing 0 (or a NaN) still counts as a change.
        const bool same = old.type == entry.type && old.i == entry.i &&
                          std::memcmp(&old.f, &entry.f, sizeof(float)) == 0 && old.s == entry.s;
        if (same) return;
        entry.key = std::move(old.key);
        old = std::move(entry);
    } else {
        entry.key = std::string(key);
        std::string map_key = entry.key;
        values_.emplace(std::move(map_key), std::move(entry));
    }
    dirty_.emplace(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<PrefsStore::Type> PrefsStore::TypeOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.type;
}

std::string PrefsStore::ValueText(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    std::string text;
    switch (it->second.type) {
        case Type::Int:
            json::AppendInt(text, it->second.i);
            break;
        case Type::Float:
            json::AppendFloat(text, it->second.f);
            break;
        case Type::String:
        case Type::Unreadable:
            text = it->second.s;
            break;
    }
    return text;
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    dirty_.clear();
    cleared_ = true;
}

bool PrefsStore::Save() {
    if (!cleared_ && dirty_.empty()) return true;
    if (access_ == Access::ReadOnly) return false;  // the open said why, once
    if (database_) {
        PrefsDatabase::Change change;
        change.clear_all = cleared_;
        for (const std::string& key : dirty_) {
            const auto it = values_.find(key);
            if (it != values_.end()) {
                change.upserts.push_back(&it->second);
            } else if (!cleared_) {
                change.deletes.push_back(key);
            }
        }
        if (!database_->Write(change)) return false;
    }
    dirty_.clear();
    cleared_ = false;
    return true;
}

std::vector<PrefsStore::Entry> PrefsStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, entry] : values_) entries.push_back(entry);
    return entries;
}

std::string PrefsStore::DumpJson() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, entry] : values_) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        json::AppendString(out, key);
        switch (entry.type) {
            case Type::Int:
                out += ":{\"type\":\"int\",\"value\":";
                json::AppendInt(out, entry.i);
                break;
            case Type::Float:
                out += ":{\"type\":\"float\",\"value\":";
                json::AppendFloat(out, entry.f);
                break;
            case Type::String:
                out += ":{\"type\":\"string\",\"value\":";
                json::AppendString(out, entry.s);
                break;
            case Type::Unreadable:
                out += ":{\"type\":\"unreadable\",\"value\":";
                json::AppendString(out, entry.s);
                break;
        }
        out += '}';
    }
    out += first ? "}" : "\n}";
    return out;
}

}  // namespace engine
