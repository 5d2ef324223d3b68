/*
 * Forwards static advert calls to the AdsPlugin facade, adding a unit id from MediationSettings
 * where the facade call takes one. The class holds no state: both the facade and the id are looked
 * up on each call. MediationSettings::Fill therefore has to run before a call for that call to
 * carry the configured id.
 */
#include "game/ads/tarvex_ads_helper_class.h"

#include "game/ads/ads_plugin.h"
#include "game/ads/mediation_settings.h"

namespace game {

void TarvexAdsHelperClass::LoadAllAds(engine::Engine& /*engine*/) {}

void TarvexAdsHelperClass::LoadTopBanner(engine::Engine& /*engine*/) {}

void TarvexAdsHelperClass::LoadRectBanner(engine::Engine& /*engine*/) {}

// The mediation keeps a rewarded video loaded by itself.
void TarvexAdsHelperClass::LoadRewardedVideo(engine::Engine& /*engine*/) {}

void TarvexAdsHelperClass::HideAds(engine::Engine& engine) {
    HideTopBanner(engine);
    HideRectangleAd(engine);
}

void TarvexAdsHelperClass::HideTopBanner(engine::Engine& engine) {
    HideBanner(engine, MediationSettings::bannerAdUnitId);
}

void TarvexAdsHelperClass::HideRectangleAd(engine::Engine& engine) {
    // The rectangle calls pass no unit id, unlike those for the top banner.
    if (AdsPlugin* facade = AdsPlugin::Instance(engine)) facade->hideRectangleAd();
}

void TarvexAdsHelperClass::ShowStaticAd(engine::Engine& /*engine*/) {}

void TarvexAdsHelperClass::ShowVideoAd(engine::Engine& engine) {
    if (AdsPlugin* facade = AdsPlugin::Instance(engine))
        facade->showInterstitialAd(MediationSettings::videoInterstial, false);
}

void TarvexAdsHelperClass::ShowCpAd(engine::Engine& /*engine*/) {}

void TarvexAdsHelperClass::ShowRectBanner(engine::Engine& engine) {
    if (AdsPlugin* facade = AdsPlugin::Instance(engine)) facade->showRectangleAd();
}

void TarvexAdsHelperClass::ShowTopBanner(engine::Engine& engine) {
    ShowBanner(engine, MediationSettings::bannerAdUnitId);
}

bool TarvexAdsHelperClass::IsRewardedAvailable(engine::Engine& engine) {
    AdsPlugin* facade = AdsPlugin::Instance(engine);
    // The && stops at a missing facade, so that case answers false without touching the null
    // pointer.
    return facade && facade->IsRewardedAdAvailable(MediationSettings::rewardedAdUnitId);
}

void TarvexAdsHelperClass::ShowRewardedVideo(engine::Engine& engine,
                                             const std::function<void()>& /*action*/) {
    // Since the action is dropped, the caller has to store its routing value before this call.
    // Otherwise an earlier value still applies, or, with none stored, the default 1, which is the
    // menu's coins.
    if (AdsPlugin* facade = AdsPlugin::Instance(engine))
        facade->ShowRewardedVideo(MediationSettings::rewardedAdUnitId);
}

void TarvexAdsHelperClass::ShowBanner(engine::Engine& engine, const std::string& bannerAdUnit) {
    if (AdsPlugin* facade = AdsPlugin::Instance(engine)) facade->ShowBanner(bannerAdUnit);
}

void TarvexAdsHelperClass::HideBanner(engine::Engine& engine, const std::string& adUnit) {
    if (AdsPlugin* facade = AdsPlugin::Instance(engine)) facade->HideBanner(adUnit);
}

}  // namespace game
