/*
 * Creates up to three objects in the scene, for consent, remote settings and adverts, each only if
 * the engine has the system behind it. The advert components then get their deployment values
 * copied from the advert services' settings.
 */
#include "game/ads/advert_objects.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/ads/ad_mob_controller.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/consent_management_system.h"
#include "game/ads/remote_config_manager.h"
#include "game/ads/services_init.h"
#include "game/ads/zantro_ads_manager.h"
#include "packages/ads/ad_services.h"
#include "packages/consent/consent_service.h"
#include "packages/remote_config/remote_config.h"

namespace game {

void AddAdvertObjects(engine::Scene& scene) {
    engine::Engine& engine = scene.engine();
    if (engine.system<pkg::consent::ConsentService>())
        scene.CreateObject("Consent").AddComponent<ConsentManagementSystem>();
    if (pkg::remote_config::RemoteConfig::DefaultInstance(engine)) {
        // The start-up check goes with the manager, so a duplicate's check goes with it too.
        engine::GameObject& remote = scene.CreateObject("RemoteConfig");
        remote.AddComponent<RemoteConfigManager>();
        remote.AddComponent<ServicesInit>();
    }
    const auto* services = engine.system<pkg::ads::AdServices>();
    // Only the adverts depend on these services; the consent and remote-settings objects above are
    // already in place by now.
    if (!services) return;
    const pkg::ads::AdSettings& settings = services->settings();
    engine::GameObject& adverts = scene.CreateObject("Adverts");
    // The four advert components share one object, so a duplicate that destroys its object takes
    // the other three with it.
    adverts.AddComponent<AdsPlugin>();
    auto& manager = adverts.AddComponent<ZantroAdsManager>();
    manager.AdsKey = settings.mediationAppKey;
    manager.debugLogs = settings.debugLogs;
    manager.interCount = settings.interCount;
    adverts.AddComponent<AdMobController>();
    auto& appOpen = adverts.AddComponent<AppOpenAdManager>();
    // AppOpenAdManager::OnEnable picks its units from these ids and testMode, so a value set after
    // it has run changes no unit until the next enable. timeForAppOpen is read at each fixed step
    // instead.
    appOpen.startAdUnitId = settings.mobileAds.appOpenStartUnitId;
    appOpen.backgroundAdUnitId = settings.mobileAds.appOpenBackgroundUnitId;
    appOpen.testMode = settings.mobileAds.appOpenTestMode;
    appOpen.timeForAppOpen = settings.mobileAds.appOpenStartWindow_s;
}

}  // namespace game
