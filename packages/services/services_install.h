#pragma once
// The consent platform, remote settings and analytics added to an engine as systems, set up from
// the services settings file, so the game's components find them (engine.system<T>(), or
// RemoteConfig::DefaultInstance) wherever they are. The advert services are set up by their own
// package from the same file.
//
//     pkg::services::InstallServices(engine, settings, dataDir, openLink);

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "packages/analytics/analytics.h"
#include "packages/consent/consent_service.h"
#include "packages/remote_config/remote_config.h"
#include "packages/services/services_settings.h"

namespace pkg::services {

struct InstalledServices {
    pkg::consent::ConsentService& consent;
    pkg::remote_config::RemoteConfig& remoteConfig;
    pkg::analytics::Analytics& analytics;
};

// Each service keeps its files in `dataDir`; `openLink` opens the consent form's privacy link.
InstalledServices InstallServices(engine::Engine& engine, const ServicesSettings& settings,
                                  const std::filesystem::path& dataDir,
                                  std::function<bool(const std::string& url)> openLink);

}  // namespace pkg::services
