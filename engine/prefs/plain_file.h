#pragma once
// The game's own files in its data folder (the store, its journal, the log, the lock) are plain
// files there: one that is a symbolic link would carry every write to wherever it points, and one
// with a second hard link would write into a file that lives under another name as well.

#include <filesystem>
#include <string>

namespace engine {

// Why `path` can't be used as one of those files: it is a symbolic link, a file with more than one
// hard link, or not a regular file (a folder, a pipe, a device). Empty when it is a regular file
// of its own or doesn't exist.
//
// A hard-linked file is refused rather than copied apart: the other name may be another data
// folder's store, in use by a game that the lock beside this folder's store can't see, and a copy
// would quietly split one player's progress in two. The player decides which name to keep.
std::string NotAPlainFile(const std::filesystem::path& path);

}  // namespace engine
