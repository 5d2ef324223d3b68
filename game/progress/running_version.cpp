/*
 * Derives the version string from the project version and the text of the initial tables, so that
 * editing the tables alone is enough to change it.
 */
#include "game/progress/running_version.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace game {

std::string_view ProjectVersion() {
    return PARKING_VERSION;
}

std::string TextDigest(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // Without the cast, a byte above 127 would be sign-extended where char is signed, and the
        // digest would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Eight digits and the terminator; %08x keeps leading zeros.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    return hex;
}

std::string RunningVersion(std::string_view projectVersion, std::string_view tablesText) {
    return std::string(projectVersion) + "+" + TextDigest(tablesText);
}

std::string RunningVersionOf(const std::filesystem::path& contentDir,
                             std::string_view projectVersion) {
    std::ifstream in(contentDir / "progress" / "initial_game_state.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return RunningVersion(projectVersion, text.str());
}

}  // namespace game
