/*
 * Adds consent, remote settings and analytics to the engine as systems and returns references to
 * them. All three get the same data folder; the seed and the link opener go to consent alone.
 */
#include "packages/services/services_install.h"

#include <memory>

namespace pkg::services {

InstalledServices InstallServices(engine::Engine& engine, const ServicesSettings& settings,
                                  const std::filesystem::path& dataDir,
                                  std::function<bool(const std::string& url)> openLink) {
    pkg::consent::ConsentServiceDef consent;
    consent.settings = settings.consent;
    consent.seed = settings.seed;
    consent.dataDir = dataDir;
    consent.openLink = std::move(openLink);
    // Braced initialisers run left to right, so consent is added first, then remote settings, then
    // analytics.
    return {
        engine.AddSystem(std::make_unique<pkg::consent::ConsentService>(engine, consent)),
        engine.AddSystem(std::make_unique<pkg::remote_config::RemoteConfig>(
            engine, pkg::remote_config::RemoteConfigDef{settings.remoteConfig, dataDir})),
        engine.AddSystem(std::make_unique<pkg::analytics::Analytics>(
            engine, pkg::analytics::AnalyticsDef{dataDir})),
    };
}

}  // namespace pkg::services
