#pragma once
// RemoteConfigSettings: where the simulated remote-settings service fetches from and how long it
// waits, from the "remoteConfig" section of the services settings file (docs/services.md).

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/json/json_field.h"
#include "packages/remote_config/http_address.h"

namespace pkg::remote_config {

// What the dependency check reports; anything but Available keeps remote settings off for the run.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdating
};
std::string_view ToString(DependencyStatus status);

struct RemoteConfigSettings {
    std::string address = "http://127.0.0.1:8377/remote-config";
    HttpAddress httpAddress = {"127.0.0.1", 8377, "/remote-config"};
    double connectTimeout_s = 1;
    // Longest wait for the answer once connected (each read, and the whole answer).
    double readTimeout_s = 3;
    // A longer answer is refused as oversized.
    size_t maxAnswer_bytes = 64 * 1024;
    DependencyStatus dependencies = DependencyStatus::Available;
};

// Reads the section; throws engine::json::Error naming the file and the member path.
RemoteConfigSettings ParseRemoteConfigSettings(const engine::json::JsonField& section);

}  // namespace pkg::remote_config
