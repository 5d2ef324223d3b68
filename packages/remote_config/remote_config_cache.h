#pragma once
// The activated remote values kept in the data folder ("remote_config.json"), so the values of
// the last activation are in force at the next start before any fetch, and offline.

#include <filesystem>
#include <optional>

#include "engine/core/utc_clock.h"
#include "packages/remote_config/remote_values.h"

namespace pkg::remote_config {

struct CachedValues {
    RemoteValues values = RemoteValues::object();
    engine::UtcTime fetchTime{};  // when the server sent them
};

std::filesystem::path RemoteConfigCacheFile(const std::filesystem::path& dataDir);

// nullopt when there is none; a damaged file is logged and read as none.
std::optional<CachedValues> LoadCachedValues(const std::filesystem::path& dataDir);
// False, logged with the reason, when it can't be written; the values stay active for the run.
bool SaveCachedValues(const std::filesystem::path& dataDir, const CachedValues& cached);

}  // namespace pkg::remote_config
