#pragma once
// Small files a service keeps in the data folder (a stored answer, a cache of fetched values):
// read whole, and written beside the old one and renamed over it, so a crash or a full disk
// leaves the old file or the new one, never half of one. Like the store, they must be plain
// files there: a symbolic link is neither read nor written through.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The whole file, or nullopt when it is missing, unreadable or not a plain file.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& path);

// Creates the folder if needed; false with `problem` naming the file and the cause.
bool ReplaceSmallFile(const std::filesystem::path& path, std::string_view text,
                      std::string& problem);

}  // namespace engine
