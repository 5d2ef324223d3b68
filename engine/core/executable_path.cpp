/*
 * Resolves the running program's path from Linux's /proc/self/exe link, reporting failure as an
 * empty path.
 */
#include "engine/core/executable_path.h"

namespace engine {

std::filesystem::path ExecutablePath() {
    std::error_code ec;
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : path;
}

}  // namespace engine
