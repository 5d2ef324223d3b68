#pragma once
// Where the game's content and the player's data live.

#include <filesystem>

namespace game {

// The content folder, first match wins (--content-dir on the command line overrides them all):
//   1. $PARKING_CONTENT_DIR;
//   2. installed: <prefix>/share/parking beside <prefix>/bin/parking;
//   3. in a build tree: the folder named by the `parking-content-dir` file that configuring writes
//      at the top of the build tree (looked for beside the executable and in the folders above);
//   4. ./content.
std::filesystem::path DefaultContentDir();
// Steps 2 to 4 for an executable at `executable` (absolute).
std::filesystem::path ContentDirFor(const std::filesystem::path& executable);

// The name of the build tree's marker file; it holds the content folder's path relative to itself.
inline constexpr const char* kContentMarkerFile = "parking-content-dir";

// The game's own documents (the privacy policy), which "file:docs/..." links name: installed, the
// docs/ folder inside the content folder (<prefix>/share/parking/docs); in a source tree, the docs/
// folder beside the content folder.
std::filesystem::path DocsDirFor(const std::filesystem::path& contentDir);

// The data folder for saves and the log: $XDG_DATA_HOME/parking, else ~/.local/share/parking.
std::filesystem::path DefaultDataDir();

}  // namespace game
