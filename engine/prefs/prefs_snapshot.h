#pragma once
// Reading a store that nobody is writing, without changing anything in its folder: the file and
// its WAL are copied into a private temporary folder and the copy is opened (which applies the WAL
// of a writer that died mid-run), checked and read; the copy is then removed. Opening the file
// itself would create or rewrite its -wal and -shm companions. Internal to engine/prefs.

#include <filesystem>
#include <vector>

#include "engine/prefs/prefs_sqlite.h"

namespace engine {

bool ReadSnapshot(const std::filesystem::path& file, std::vector<PrefsStore::Entry>& entries,
                  prefs_sqlite::Failure& failure);

}  // namespace engine
