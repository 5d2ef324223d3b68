/*
 * Turns the game's advert calls into calls on the ZantroAdsManager, which is looked up again each
 * time, so no pointer to it can go stale here. Interstitials, rewarded videos and banner hiding
 * reach the manager, while showing a banner and the destroy calls end in empty bodies.
 */
#include "game/ads/ads_plugin.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/ads/mediation_settings.h"
#include "game/ads/zantro_ads_manager.h"

namespace game {

engine::InstanceCache<AdsPlugin> AdsPlugin::instance_;

AdsPlugin* AdsPlugin::Instance(engine::Engine& engine) {
    if (AdsPlugin* registered = instance_.Registered(engine)) return registered;
    // None registered: the first in the loaded scenes becomes the facade, kept across loads.
    AdsPlugin* found = instance_.Get(engine);
    // The root object is what gets kept, so everything else under that root stays through scene
    // loads too.
    if (found) engine.DontDestroyOnLoad(found->gameObject().root());
    return found;
}

void AdsPlugin::Awake() {
    instance_.KeepFirst(*this);
}

void AdsPlugin::initiliazePlugin(bool /*userConsent*/) {}

void AdsPlugin::ShowBanner(const std::string& adUnit) {
    showBannerAd(adUnit);
}

void AdsPlugin::HideBanner(const std::string& adsUnit) {
    hideBannerAd(adsUnit);
}

void AdsPlugin::destroyBannerAd() {
    // The string argument selects the private overload, so this is not a recursive call.
    destroyBannerAd(MediationSettings::bannerAdUnitId);
}

void AdsPlugin::showRectangleAd() {
    showBannerAd(MediationSettings::rectangleAdUnitId);
}

void AdsPlugin::hideRectangleAd() {
    hideBannerAd(MediationSettings::rectangleAdUnitId);
}

void AdsPlugin::destroyRectangleAd() {}

void AdsPlugin::showInterstitialAd(const std::string& /*adUnitId*/,
                                   bool /*shouldShowAfterLoading*/) {
    // The show is asked for at once, whatever the second argument says.
    if (ZantroAdsManager* m = ZantroAdsManager::Instance(engine())) m->showInterstitialAd();
}

bool AdsPlugin::IsInterstialAvailable(const std::string& /*adUnitId*/) {
    ZantroAdsManager* m = ZantroAdsManager::Instance(engine());
    // Without a manager the answer is false, so a caller sees "not available" and needs no check
    // of its own.
    return m && m->IsInterstitialReady();
}

void AdsPlugin::destroyInterstitialAd(const std::string& /*adUnitId*/) {}

bool AdsPlugin::IsRewardedAdAvailable(const std::string& /*adUnitId*/) {
    ZantroAdsManager* m = ZantroAdsManager::Instance(engine());
    return m && m->IsRewardedVideoAvailable();
}

void AdsPlugin::ShowRewardedVideo(const std::string& /*adUnitId*/) {
    if (ZantroAdsManager* m = ZantroAdsManager::Instance(engine())) m->showRewardedVideoAd();
}

void AdsPlugin::destroyRewardedAd(const std::string& /*adUnitId*/) {}

// No banner is ever asked for: a strip over the driving view helps no player.
void AdsPlugin::showBannerAd(const std::string& /*adUnit*/) {}

// HideBanner and hideRectangleAd both end here, and since the unit is not read, either one hides
// the manager's banner.
void AdsPlugin::hideBannerAd(const std::string& /*adUnit*/) {
    if (ZantroAdsManager* m = ZantroAdsManager::Instance(engine())) m->hideBannerAd();
}

void AdsPlugin::destroyBannerAd(const std::string& /*adUnit*/) {}

}  // namespace game
