#include "game/content_paths.h"

#include <cstdlib>

namespace game {

std::filesystem::path DefaultContentDir() {
    if (const char* env = std::getenv("PARKING_CONTENT_DIR"); env && *env) return env;
#ifdef PARKING_SOURCE_CONTENT_DIR
    if (std::filesystem::exists(PARKING_SOURCE_CONTENT_DIR)) return PARKING_SOURCE_CONTENT_DIR;
#endif
    return "content";
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "parking";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "parking";
    return ".parking-data";
}

}  // namespace game
