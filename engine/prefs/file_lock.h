#pragma once
// An advisory lock (flock) on a file, held while the object lives. The kernel drops it when the
// process ends, however it ends, so a crash never leaves a stale lock behind. Two opens of the
// same file conflict even inside one process.

#include <filesystem>
#include <string>

namespace engine {

class FileLock {
  public:
    enum class Mode { Exclusive, Shared };
    enum class Create { IfMissing, Never };

    // Tries to lock `file`, retrying for up to `wait_ms` while someone else holds it. The file is
    // opened without following a symbolic link. A file that can't be created (a read-only folder)
    // is opened read-only when it exists, which locks just as well.
    static FileLock TryLock(const std::filesystem::path& file, Mode mode, Create create,
                            int wait_ms = 0);

    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Someone else holds the lock (another process, or another open in this one).
    bool busy() const { return busy_; }
    // Why the lock isn't held, when it isn't (missing file, no permission, busy).
    const std::string& problem() const { return problem_; }

  private:
    int fd_ = -1;
    bool busy_ = false;
    std::string problem_;
};

}  // namespace engine
