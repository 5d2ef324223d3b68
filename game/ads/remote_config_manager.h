#pragma once
// RemoteConfigManager: the advert switches that can be changed remotely without a release. It
// registers their defaults, fetches and activates the remote values in two stages (fetch-and-
// activate, then a fetch that ignores the cache), and once fresh values are in force starts the
// first app-open advert load. ServicesInit starts it after the platform's dependency check. The
// switches are read where they apply, through the remote-settings service's boolean lookup.
//
// Once registered it survives scene loads; a second one destroys its own object.

#include "engine/core/component.h"
#include "engine/core/instance_cache.h"
#include "game/ads/remote_fetch_task.h"

namespace game {

// The third remote switch, registered with the defaults and read by nothing. The two app-open
// switches are declared beside their reader (app_open_ad_manager.h); all three default to true
// until a fetched value is in force.
inline constexpr const char* kInterstitialPlaySwitch = "KVL318_interstitial_play";

class RemoteConfigManager : public engine::Component {
  public:
    // The registered manager of `engine`, or nullptr.
    static RemoteConfigManager* Instance(engine::Engine& engine);

    void Awake() override;

    // Registers the defaults and starts fetch-and-activate; its completion starts FetchDataAsync.
    void InitializeRemoteConfig();
    // Starts a fetch that always asks the server; its completion runs FetchComplete. The task is
    // pending when returned.
    RemoteFetchTask FetchDataAsync();

  private:
    // Activates what the fetch brought, when it succeeded.
    void FetchComplete(const RemoteFetchTask& fetchTask);
    pkg::remote_config::RemoteConfig* Remote() const;
    static engine::InstanceCache<RemoteConfigManager> instance_;
};

}  // namespace game
