#pragma once
// ServicesSettings: how the simulated platform services (adverts, consent, remote settings) behave
// on this machine, read from one JSON file: the shipped content/services.json, or another chosen
// with --services FILE (profiles in content/services/). The format is in docs/services.md.
//
//     const pkg::services::ServicesSettings settings =
//         pkg::services::LoadServicesSettings(contentDir / "services.json");
//
// Each section goes to its own package's reader; a malformed or out-of-range value throws
// engine::json::Error naming the file and the member path, and the game does not start:
//
//     content/services.json: remoteConfig.readTimeout_s: 0 is outside 0.001..60

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "packages/consent/consent_settings.h"
#include "packages/remote_config/remote_config_settings.h"

namespace pkg::services {

struct ServicesSettings {
    std::string file;  // where they came from, for the readers' messages
    // Every service draws its chances from generators seeded from this, so a run repeats exactly.
    uint32_t seed = 1;
    // The "ads" section as written, an object; the ad services' own reader checks its members.
    nlohmann::json ads = nlohmann::json::object();
    pkg::consent::ConsentSettings consent;
    pkg::remote_config::RemoteConfigSettings remoteConfig;
};

// The shipped file in a content folder.
std::filesystem::path DefaultServicesFile(const std::filesystem::path& contentDir);

// Throws engine::json::Error: the file can't be read, isn't JSON, or a member is wrong.
ServicesSettings LoadServicesSettings(const std::filesystem::path& file);
// The same for text already read; `fileName` starts every message.
ServicesSettings ParseServicesSettings(std::string_view text, const std::string& fileName);

}  // namespace pkg::services
