/*
 * Turns enable, disable and per-frame callbacks into calls on the static advert helper, or into
 * plain log lines. Only ShowInter depends on earlier events, through a counter held in the manager
 * so that separate hooks share it.
 */
#include "game/ads/scene_ad_hooks.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/ads/tarvex_ads_helper_class.h"
#include "game/ads/zantro_ads_manager.h"

namespace game {

void HideAllBanners::OnEnable() {
    TarvexAdsHelperClass::HideAds(engine());
    engine::log::Write("Hide All Banners ");
}

void HideAllBanners::OnDisable() {
    if (ShowTopBanner) engine::log::Write("Top banner stays hidden");
    if (ShowMedRectBanner) engine::log::Write("Rectangle banner stays hidden");
}

void ShowHideBanner::OnEnable() {
    TarvexAdsHelperClass::HideTopBanner(engine());
}

void ShowHideBanner::Update() {
    // Repeating the call also hides a banner that appears after OnEnable has run.
    if (delay) TarvexAdsHelperClass::HideTopBanner(engine());
}

void ShowBanners::OnEnable() {
    if (TopBannerOnEnable) HideBanners();
    if (MedBannerOnEnable) HideBanners();
}

void ShowBanners::OnDisable() {
    if (TopBannerOnDisable) HideBanners();
    if (MedBannerOnDisable) HideBanners();
}

void ShowBanners::HideBanners() {
    if (!TopBannerOnEnable && !MedBannerOnEnable && !TopBannerOnDisable && !MedBannerOnDisable)
        return;
    TarvexAdsHelperClass::HideRectangleAd(engine());
    TarvexAdsHelperClass::HideTopBanner(engine());
}

void ShowHideMedRectBanner::OnEnable() {
    engine::log::Write("Rectangle banner hook shown");
}

void ShowHideMedRectBanner::OnDisable() {
    engine::log::Write("Rectangle banner hook hidden");
}

void ShowInter::OnEnable() {
    ZantroAdsManager* manager = ZantroAdsManager::Instance(engine());
    if (!manager) return;
    // Works as a toggle: starting from 0, the first showing stores 1 and asks for nothing, the
    // second resets to 0 and asks, the third stores 1 again. The reset comes before the request,
    // so the turn is used up even if no interstitial is ready.
    if (manager->interCount != 0) {
        manager->interCount = 0;
        TarvexAdsHelperClass::ShowVideoAd(engine());
        engine::log::Write("Interstitial Shown");
    } else {
        manager->interCount = 1;
    }
}

}  // namespace game
