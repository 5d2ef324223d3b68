/*
 * Copies the ids into static strings, overwriting each one, so a repeated Fill replaces the
 * earlier set; the mobile-ads banner id stays apart from the mediated banner id.
 */
#include "game/ads/mediation_settings.h"

namespace game {

void MediationSettings::Fill(const pkg::ads::AdSettings& settings) {
    applicationId = settings.mobileAds.applicationId;
    bannerAdUnitId = settings.units.banner;
    rectangleAdUnitId = settings.units.rectangle;
    rewardedAdUnitId = settings.units.rewarded;
    testDeviceIDForAdmob.clear();
    adMobBannerUnitID = settings.mobileAds.bannerUnitId;
    videoInterstial = settings.units.interstitial;
    cpInterstial = settings.units.cpInterstitial;
}

}  // namespace game
