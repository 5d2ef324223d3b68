/*
 * Stores the activated values and their fetch time as one JSON object, and checks its shape on
 * loading so that a damaged file yields nothing rather than half a state.
 */
#include "packages/remote_config/remote_config_cache.h"

#include "engine/log/log.h"
#include "engine/prefs/small_file.h"

namespace pkg::remote_config {

std::filesystem::path RemoteConfigCacheFile(const std::filesystem::path& dataDir) {
    return dataDir / "remote_config.json";
}

std::optional<CachedValues> LoadCachedValues(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = RemoteConfigCacheFile(dataDir);
    const std::optional<std::string> text = engine::ReadSmallFile(file);
    if (!text) return std::nullopt;
    // With exceptions off, broken JSON gives a discarded value, which fails the is_object test
    // below.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    // Each contains comes before its lookup, since reading a missing key of a const object is
    // undefined. A fractional time such as 1.5 fails the integer test and the whole file is
    // ignored.
    if (document.is_object() && document.contains("values") && document["values"].is_object() &&
        document.contains("fetchTime_ms") && document["fetchTime_ms"].is_number_integer()) {
        CachedValues cached;
        cached.values = document["values"];
        cached.fetchTime =
            engine::UtcTime(std::chrono::milliseconds(document["fetchTime_ms"].get<int64_t>()));
        return cached;
    }
    engine::log::Warn("remote_config", file.string() + ": not a cache of values; ignored");
    return std::nullopt;
}

bool SaveCachedValues(const std::filesystem::path& dataDir, const CachedValues& cached) {
    // The list of pairs, each starting with a string, becomes a JSON object with the two keys that
    // LoadCachedValues looks for.
    const nlohmann::json document = {
        {"fetchTime_ms", cached.fetchTime.time_since_epoch().count()},
        {"values", cached.values},
    };
    std::string problem;
    if (engine::ReplaceSmallFile(RemoteConfigCacheFile(dataDir), document.dump() + "\n", problem))
        return true;
    engine::log::Warn("remote_config", "activated values not cached: " + problem);
    return false;
}

}  // namespace pkg::remote_config
