/*
 * Judges a path by its own type, without following a symbolic link, and words the objection, if
 * there is one.
 */
#include "engine/prefs/plain_file.h"

#include <cstdint>
#include <system_error>

namespace engine {

std::string NotAPlainFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    // A path whose status can't be read passes just as a missing one does.
    if (ec || status.type() == std::filesystem::file_type::not_found) return {};
    switch (status.type()) {
        case std::filesystem::file_type::regular: {
            const std::uintmax_t links = std::filesystem::hard_link_count(path, ec);
            // A failed count returns the largest uintmax_t, so ec is tested before the number is
            // believed.
            if (ec || links <= 1) return {};
            return path.string() + " has " + std::to_string(links) +
                   " hard links (its contents live under another name too), not a plain file of "
                   "its own";
        }
        case std::filesystem::file_type::symlink:
            return path.string() + " is a symbolic link, not a plain file";
        case std::filesystem::file_type::directory:
            return path.string() + " is a folder, not a plain file";
        default:
            return path.string() + " is not a plain file";
    }
}

}  // namespace engine
