#include "game/content_paths.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/executable_path.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A content folder holds the level lists; an empty or unrelated folder of the same name is not one.
bool IsContentDir(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "levels", ec);
}

// The content folder a build tree's marker names, from `dir` or the nearest folder above it.
fs::path FromBuildTreeMarker(fs::path dir) {
    for (int depth = 0; depth < 8 && !dir.empty(); ++depth) {
        if (std::ifstream marker(dir / kContentMarkerFile); marker) {
            std::string relative;
            std::getline(marker, relative);
            const fs::path content = (dir / relative).lexically_normal();
            return IsContentDir(content) ? content : fs::path{};
        }
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    return {};
}

}  // namespace

fs::path ContentDirFor(const fs::path& executable) {
    if (!executable.empty()) {
        const fs::path bin = executable.parent_path();
        if (const fs::path installed = (bin / ".." / "share" / "parking").lexically_normal(); IsContentDir(installed))
            return installed;
        if (fs::path built = FromBuildTreeMarker(bin); !built.empty()) return built;
    }
    return "content";
}

fs::path DefaultContentDir() {
    if (const char* env = std::getenv("PARKING_CONTENT_DIR"); env && *env) return env;
    return ContentDirFor(engine::ExecutablePath());
}

fs::path DocsDirFor(const fs::path& contentDir) {
    std::error_code ec;
    if (fs::is_directory(contentDir / "docs", ec)) return contentDir / "docs";
    const fs::path absolute = fs::absolute(contentDir, ec);
    // lexically_normal of "<dir>/content/" ends in an empty name; its parent is still <dir>/content.
    fs::path content = (ec ? contentDir : absolute).lexically_normal();
    if (content.filename().empty()) content = content.parent_path();
    return content.parent_path() / "docs";
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "parking";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "parking";
    return ".parking-data";
}

}  // namespace game
