#pragma once
// The debug log: plain text lines to stderr and, once a file is set, to a log file.
// Subsystem lines read "[tag] message"; game code may write bare lines ("Saved").
// Tests capture lines with log::Capture instead of parsing stderr.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

// Writes one line as it is.
void Write(std::string_view line);

// Writes "[tag] message".
void Info(std::string_view tag, std::string_view message);
// Writes "[tag] warning: message".
void Warn(std::string_view tag, std::string_view message);
// Writes "[tag] error: message".
void Error(std::string_view tag, std::string_view message);

// Appends every later line to this file as well (created with its folder if missing).
// An empty path stops the file output. A file that can't be opened is reported once and skipped.
void SetFile(const std::filesystem::path& path);

// Silences stderr output (lines still reach the file and any capture); the tests' default is loud.
void SetQuiet(bool quiet);

// Collects every line written while it lives; captures nest.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // True when some line contains the fragment.
    bool Contains(std::string_view fragment) const;
    // Number of lines containing the fragment.
    int Count(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void Write(std::string_view line);
    std::vector<std::string> lines_;
};

}  // namespace engine::log
