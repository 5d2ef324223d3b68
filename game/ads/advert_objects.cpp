#include "game/ads/advert_objects.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "packages/ads/ad_services.h"
#include "game/ads/ad_mob_controller.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/zantro_ads_manager.h"

namespace game {

void AddAdvertObjects(engine::Scene& scene) {
    const auto* services = scene.engine().system<pkg::ads::AdServices>();
    if (!services) return;
    const pkg::ads::AdSettings& settings = services->settings();
    engine::GameObject& adverts = scene.CreateObject("Adverts");
    adverts.AddComponent<AdsPlugin>();
    auto& manager = adverts.AddComponent<ZantroAdsManager>();
    manager.AdsKey = settings.mediationAppKey;
    manager.debugLogs = settings.debugLogs;
    manager.interCount = settings.interCount;
    adverts.AddComponent<AdMobController>();
    auto& appOpen = adverts.AddComponent<AppOpenAdManager>();
    appOpen.startAdUnitId = settings.mobileAds.appOpenStartUnitId;
    appOpen.backgroundAdUnitId = settings.mobileAds.appOpenBackgroundUnitId;
    appOpen.testMode = settings.mobileAds.appOpenTestMode;
    appOpen.timeForAppOpen = settings.mobileAds.appOpenStartWindow_s;
}

}  // namespace game
