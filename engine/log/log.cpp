/*
 * Builds tagged lines and passes them to Write, which hands each line to stderr unless quiet, to
 * the log file if one is open, and to each registered Capture. The stream, the quiet flag and the
 * capture list live in one shared Sinks object, and its mutex is held whenever they are used or
 * changed. That mutex is not recursive, so code that holds it must not log.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <mutex>

namespace engine::log {
namespace {

// Lines may come from a worker thread (asset loading, the save flush), so the sinks are locked.
struct Sinks {
    std::mutex mutex;
    std::ofstream file;
    bool quiet = false;
    std::vector<Capture*> captures;
};

// Built on first use, so code that logs during static initialisation still finds working sinks.
Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

void Write(std::string_view line) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    if (!s.quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        // Flushed per line so that the last lines before a crash are not left in the stream's
        // buffer.
        s.file.flush();
    }
    for (Capture* c : s.captures) c->lines_.emplace_back(line);
}

namespace {

// "[tag] level: message", appended piece by piece: GCC 12 at -O3 raises a false -Wrestrict on
// "[" + std::string(tag) + ...
std::string Line(std::string_view tag, std::string_view level, std::string_view message) {
    std::string line;
    // The 3 covers "[" and "] ": tag "log", level "warning: " and message "x" need 3 + 9 + 1 + 3 =
    // 16 characters.
    line.reserve(tag.size() + level.size() + message.size() + 3);
    line.append("[").append(tag).append("] ").append(level).append(message);
    return line;
}

}  // namespace

void Info(std::string_view tag, std::string_view message) {
    Write(Line(tag, "", message));
}

void Warn(std::string_view tag, std::string_view message) {
    Write(Line(tag, "warning: ", message));
}

void Error(std::string_view tag, std::string_view message) {
    Write(Line(tag, "error: ", message));
}

void SetFile(const std::filesystem::path& path) {
    // Carried out of the locked block because Warn ends in Write, which takes the same mutex.
    bool failed = false;
    {
        Sinks& s = sinks();
        std::lock_guard lock(s.mutex);
        s.file.close();
        if (path.empty()) return;
        // With an error code a folder that can't be made doesn't throw; it shows up as a failed
        // open below.
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        s.file.open(path, std::ios::app);
        failed = !s.file.is_open();
    }
    if (failed) Warn("log", "cannot open log file " + path.string() + "; logging to stderr only");
}

void SetQuiet(bool quiet) {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

Capture::Capture() {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

Capture::~Capture() {
    Sinks& s = sinks();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

bool Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

int Capture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine::log
