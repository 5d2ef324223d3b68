/*
 * Reads a file whole, or replaces it by way of a temporary neighbour, in both cases only once
 * NotAPlainFile has no objection. The new text is written to "<path>.tmp" and closed before the
 * rename, so a failed write never touches the old content. A failure after the temporary is opened
 * removes it again.
 */
#include "engine/prefs/small_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/prefs/plain_file.h"

namespace engine {

std::optional<std::string> ReadSmallFile(const std::filesystem::path& path) {
    if (!NotAPlainFile(path).empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets failbit on `text`, not on `in`, so it gives an empty string, not nullopt.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

bool ReplaceSmallFile(const std::filesystem::path& path, std::string_view text,
                      std::string& problem) {
    if (std::string why = NotAPlainFile(path); !why.empty()) {
        problem = std::move(why);
        return false;
    }
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    temp += ".tmp";
    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        problem = temp.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    // Saved now because fclose, which must run even after a failed write, may overwrite errno.
    const int writeError = errno;
    if (std::fclose(file) != 0 || !written) {
        problem = temp.string() + ": " + std::strerror(written ? errno : writeError);
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        problem = path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
