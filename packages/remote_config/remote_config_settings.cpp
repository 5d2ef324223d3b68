/*
 * Reads one JSON section into settings, refusing unknown members before it looks at any value, so
 * the caller gets either a fully checked struct or an exception.
 */
#include "packages/remote_config/remote_config_settings.h"

#include <array>
#include <utility>

namespace pkg::remote_config {

namespace {

// Serves both directions: parsing finds a status by its name, ToString a name by its status. A new
// status needs a row here and a larger array size, or it can't be configured and prints as
// "unknown".
constexpr std::array<std::pair<std::string_view, DependencyStatus>, 4> kStatusNames{{
    {"available", DependencyStatus::Available},
    {"unavailableDisabled", DependencyStatus::UnavailableDisabled},
    {"unavailableMissing", DependencyStatus::UnavailableMissing},
    {"unavailableUpdating", DependencyStatus::UnavailableUpdating},
}};

// Past a minute a fetch is lost, and quitting waits for it: a typo, not a slow network.
constexpr double kLongestTimeout_s = 60;
constexpr int64_t kLargestAnswer_bytes = 16 * 1024 * 1024;

}  // namespace

std::string_view ToString(DependencyStatus status) {
    for (const auto& [name, value] : kStatusNames)
        if (value == status) return name;
    return "unknown";
}

RemoteConfigSettings ParseRemoteConfigSettings(const engine::json::JsonField& section) {
    section.AllowOnly(
        {"address", "connectTimeout_s", "readTimeout_s", "maxAnswer_bytes", "dependencies"});
    RemoteConfigSettings settings;
    const engine::json::JsonField address = section.Get("address");
    settings.address = address.String();
    // Splitting here lets a bad address fail while its field is at hand. The dereference below
    // relies on Fail throwing.
    const auto split = SplitHttpAddress(settings.address);
    if (!split) address.Fail("expected http://host[:port][/path]");
    settings.httpAddress = *split;
    settings.connectTimeout_s = section.Get("connectTimeout_s").Number(0.001, kLongestTimeout_s);
    settings.readTimeout_s = section.Get("readTimeout_s").Number(0.001, kLongestTimeout_s);
    // The range is checked before the cast, so a negative number can't become a huge size_t.
    settings.maxAnswer_bytes =
        static_cast<size_t>(section.Get("maxAnswer_bytes").Integer(2, kLargestAnswer_bytes));
    settings.dependencies = section.Get("dependencies").OneOf<DependencyStatus>(kStatusNames);
    return settings;
}

}  // namespace pkg::remote_config
