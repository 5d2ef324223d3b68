#pragma once
// The game's own files in its data folder (the store, its journal, the log, the lock) are plain
// files there: one that is a symbolic link would carry every write to wherever it points.

#include <filesystem>
#include <string>

namespace engine {

// Why `path` can't be used as one of those files: it is a symbolic link, or not a regular file (a
// folder, a pipe, a device). Empty when it is a regular file or doesn't exist.
std::string NotAPlainFile(const std::filesystem::path& path);

}  // namespace engine
