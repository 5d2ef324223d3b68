#pragma once
// The version string a store is brought up to: the project's version, "+", and 8 hex digits of a
// digest of the initial tables' text. A build whose tables changed therefore migrates the store
// even when nobody raised the project's version.

#include <filesystem>
#include <string>
#include <string_view>

namespace game {

// The project's version (CMake's PROJECT_VERSION), e.g. "0.9.0".
std::string_view ProjectVersion();

// FNV-1a (32 bits) of `text` as 8 lower-case hex digits: stable across machines and builds.
std::string TextDigest(std::string_view text);

// "<projectVersion>+<digest of tablesText>", e.g. "0.9.0+1f3a77c2".
std::string RunningVersion(std::string_view projectVersion, std::string_view tablesText);

// The same for the initial tables file in `contentDir` (progress/initial_game_state.json); a file
// that can't be read digests as empty text (the content loader reports it).
std::string RunningVersionOf(const std::filesystem::path& contentDir,
                             std::string_view projectVersion = ProjectVersion());

}  // namespace game
