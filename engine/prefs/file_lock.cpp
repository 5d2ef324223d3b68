/*
 * Takes a flock lock through a descriptor that the FileLock object owns. TryLock opens the file,
 * then asks for the lock without blocking until it gets it or the wait runs out. On success the
 * returned object keeps the descriptor; otherwise it carries the reason.
 */
#include "engine/prefs/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace engine {
namespace {

constexpr int kRetryStep_ms = 10;

int OpenLockFile(const std::filesystem::path& file, FileLock::Create create) {
    // The lock belongs to the open file, so without O_CLOEXEC a program started from here could
    // inherit the descriptor and keep the lock.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY;
    int fd = -1;
    if (create == FileLock::Create::IfMissing)
        fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    if (fd < 0 && errno != ELOOP) fd = ::open(file.c_str(), O_RDONLY | kFlags);
    return fd;
}

}  // namespace

FileLock FileLock::TryLock(const std::filesystem::path& file, Mode mode, Create create,
                           int wait_ms) {
    FileLock lock;
    const int fd = OpenLockFile(file, create);
    if (fd < 0) {
        lock.problem_ = errno == ELOOP
                            ? file.string() + " is a symbolic link"
                            : "can't open " + file.string() + ": " + std::strerror(errno);
        return lock;
    }
    const int operation = (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    // With wait_ms 25 this tries after 0, 10, 20 and 30 ms; with 0 it tries once.
    for (int waited_ms = 0;; waited_ms += kRetryStep_ms) {
        if (::flock(fd, operation) == 0) {
            lock.fd_ = fd;
            return lock;
        }
        if (errno != EWOULDBLOCK || waited_ms >= wait_ms) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kRetryStep_ms));
    }
    // Read before the close, which could overwrite errno.
    lock.busy_ = errno == EWOULDBLOCK;
    lock.problem_ = lock.busy_ ? file.string() + " is locked by another process"
                               : "can't lock " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    return lock;
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so only one object closes the descriptor.
FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), busy_(other.busy_), problem_(std::move(other.problem_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        busy_ = other.busy_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

}  // namespace engine
