#include "engine/prefs/prefs_store.h"

#include <cstring>

#include "engine/json/json_text.h"
#include "engine/prefs/prefs_database.h"

namespace engine {

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file) {
    std::unique_ptr<PrefsStore> store(new PrefsStore());
    std::vector<Entry> entries;
    store->database_ = PrefsDatabase::Open(file, entries);
    if (store->database_) store->file_ = file;
    for (Entry& entry : entries) {
        std::string key = entry.key;
        store->values_.emplace(std::move(key), std::move(entry));
    }
    return store;
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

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
    return std::string(it != values_.end() && it->second.type == Type::String ? std::string_view(it->second.s)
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

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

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
        }
        out += '}';
    }
    out += first ? "}" : "\n}";
    return out;
}

}  // namespace engine
