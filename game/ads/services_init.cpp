/*
 * Holds back the remote-settings start-up until an asynchronous dependency check has finished:
 * Start only launches the check, and its callback either logs the failing status or hands over to
 * the manager.
 */
#include "game/ads/services_init.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/ads/remote_config_manager.h"
#include "packages/remote_config/remote_config.h"

namespace game {

void ServicesInit::Start() {
    using pkg::remote_config::DependencyStatus;
    using pkg::remote_config::RemoteConfig;
    RemoteConfig* remote = RemoteConfig::DefaultInstance(engine());
    if (!remote) {
        engine::log::Warn("remote config", "no remote-settings platform in this run");
        return;
    }
    remote->CheckAndFixDependencies(
        [this](DependencyStatus status) {
            if (status != DependencyStatus::Available) {
                engine::log::Error("remote config", "Could not resolve all dependencies: " +
                                                        std::string(ToString(status)));
                return;
            }
            if (!RemoteConfig::DefaultInstance(engine())) return;
            // Looked up when the check completes, not in Start, so a manager that registers in the
            // meantime is still found.
            if (RemoteConfigManager* manager = RemoteConfigManager::Instance(engine()))
                manager->InitializeRemoteConfig();
        },
        this);
}

}  // namespace game
