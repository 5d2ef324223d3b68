/*
 * Saves a rejected game-state text under a time-stamped name, and reports failure through the log
 * and the return value without throwing errors of its own.
 */
#include "game/progress/unreadable_copy.h"

#include <chrono>
#include <fstream>

#include "engine/log/log.h"
#include "engine/prefs/plain_file.h"

namespace game {

bool KeepUnreadableCopy(const std::filesystem::path& dataDir, const std::string& text,
                        const std::string& reason) {
    // True here means that nothing failed, not that a copy exists.
    if (dataDir.empty()) return true;
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const auto file = dataDir / ("GameState.unreadable-" + std::to_string(stamp) + ".json");
    // Tested before the stream is opened, because opening it for output would already truncate an
    // existing file.
    if (const std::string why = engine::NotAPlainFile(file); !why.empty()) {
        engine::log::Error("save", "could not keep a copy of the unreadable game state: " + why);
        return false;
    }
    std::ofstream out(file, std::ios::binary);
    out << text;
    // A failed open leaves the stream in a failed state, so this one test covers that case too.
    if (!out) {
        engine::log::Error(
            "save", "could not keep a copy of the unreadable game state in " + file.string());
        return false;
    }
    engine::log::Warn("save", "kept a copy of the unreadable game state in " + file.string() +
                                  " (" + reason + ")");
    return true;
}

}  // namespace game
