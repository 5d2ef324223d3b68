/*
 * Holds one banner view and shows, hides or destroys it when asked. A show goes through a routine
 * that waits on the bannerView pointer, so it may come before RequestBanner has made a view. The
 * readiness_ handle refers to that routine, which lets a later show or hide cancel it.
 */
#include "game/ads/ad_mob_controller.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/log/log.h"
#include "game/ads/mediation_settings.h"
#include "packages/ads/ad_services.h"

namespace game {

engine::InstanceCache<AdMobController> AdMobController::instance_;

namespace {}  // namespace

AdMobController* AdMobController::Instance(engine::Engine& engine) {
    return instance_.Registered(engine);
}

void AdMobController::Awake() {
    instance_.KeepFirst(*this);
}

void AdMobController::RequestBanner() {
    if (bannerView) bannerView->Destroy();
    auto* services = engine().system<pkg::ads::AdServices>();
    if (!services) return;
    bannerView = services->mobileAds().CreateBannerView(MediationSettings::adMobBannerUnitID);
    bannerView->LoadAd(pkg::ads::AdRequest{});
}

void AdMobController::ShowBannerAds() {
    // Stopping the earlier routine keeps at most one show waiting: two shows before a view exists
    // end in one Show call.
    if (readiness_) StopRoutine(readiness_);
    readiness_ = StartRoutine(ShowWhenReady());
}

engine::Routine AdMobController::ShowWhenReady() {
    co_await engine::WaitUntil{[this] { return bannerView != nullptr; }};
    bannerView->Show();
}

void AdMobController::HideBannerAds() {
    // The waiting show is stopped first, or it would bring the banner up once a view appeared,
    // after the game had asked to hide it.
    if (readiness_) StopRoutine(readiness_);
    readiness_ = {};
    if (bannerView) bannerView->Hide();
}

void AdMobController::DestroyBannerAd() {
    if (bannerView) bannerView->Destroy();
}

void AdMobController::HandleOnAdLoaded() {
    engine::log::Write("Banner view loaded an ad");
}

void AdMobController::HandleOnAdFailedToLoad(const pkg::ads::AdError& error) {
    engine::log::Write("Banner view failed to load an ad: " + error.message);
}

void AdMobController::HandleOnAdOpened() {
    engine::log::Write("Banner view opened an ad");
}

void AdMobController::HandleOnAdClosed() {
    engine::log::Write("Banner view closed an ad");
}

void AdMobController::HandleOnAdLeavingApplication() {
    engine::log::Write("Banner view ad is leaving the application");
}

}  // namespace game
