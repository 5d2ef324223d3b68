#pragma once
// A stored game-state text the game can't read is copied to a file in the data folder before
// anything can overwrite it, so a player (or whoever helps him) can still get it back.

#include <filesystem>
#include <string>

namespace game {

// Writes `text` to "GameState.unreadable-<seconds>.json" in `dataDir` and logs where, with
// `reason`. Nothing happens for an empty `dataDir` (a store in memory has no folder). False,
// logged, when the copy could not be written.
bool KeepUnreadableCopy(const std::filesystem::path& dataDir, const std::string& text,
                        const std::string& reason);

}  // namespace game
