#include "engine/prefs/prefs_snapshot.h"

#include <stdlib.h>

#include <system_error>

namespace engine {
namespace {

using prefs_sqlite::Failure;

// A folder only this process uses, removed with everything in it when the object goes.
class PrivateFolder {
  public:
    PrivateFolder() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "prefs-read-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

bool CopyIfPresent(const std::filesystem::path& from, const std::filesystem::path& to,
                   Failure& failure) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) return true;
    std::filesystem::copy_file(from, to, ec);
    // The copy is ours to write (recovering a WAL writes), whatever the mode of the original.
    if (!ec)
        std::filesystem::permissions(
            to, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    if (!ec) return true;
    failure = {Failure::Kind::Unwritable, from.filename().string() + ": " + ec.message()};
    return false;
}

}  // namespace

bool ReadSnapshot(const std::filesystem::path& file, std::vector<PrefsStore::Entry>& entries,
                  Failure& failure) {
    entries.clear();
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        failure = {Failure::Kind::Missing, "there is no store at " + file.string()};
        return false;
    }
    const PrivateFolder folder;
    if (folder.path().empty()) {
        failure = {Failure::Kind::Busy, "no temporary folder to copy it into"};
        return false;
    }
    const std::filesystem::path copy = folder.path() / "prefs.sqlite";
    if (!CopyIfPresent(file, copy, failure)) return false;
    if (!CopyIfPresent(file.string() + "-wal", copy.string() + "-wal", failure)) return false;
    // Row messages name the original file; SQLite's own reasons name no file.
    sqlite3* db = prefs_sqlite::OpenWritable(copy.string(), entries, failure, file.string());
    if (!db) return false;
    prefs_sqlite::Close(db);
    return true;
}

}  // namespace engine
