/*
 * Loads app-open adverts into two slots, ad2 for the start and ad for returns to the app, and
 * shows them from the fixed step. Both loads pass through Load, which asks the remote switch and
 * gives the advert to a callback for its slot. App-state events only raise ShowAdThread, and
 * FixedUpdate acts on it. OnEnable has to come before any load, since it chooses the unit ids.
 */
#include "game/ads/app_open_ad_manager.h"

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "game/ads/zantro_ads_manager.h"
#include "packages/ads/ad_services.h"
#include "packages/remote_config/remote_config.h"

namespace game {

engine::InstanceCache<AppOpenAdManager> AppOpenAdManager::instance_;

namespace {

void LoadFailed(const pkg::ads::AdError& error) {
    engine::log::Write("Failed to load the ad. (reason: " + error.message + ")");
}

}  // namespace

AppOpenAdManager* AppOpenAdManager::Instance(engine::Engine& engine) {
    return instance_.Registered(engine);
}

void AppOpenAdManager::Awake() {
    instance_.KeepFirst(*this);
}

pkg::ads::MobileAdsService* AppOpenAdManager::MobileAds() const {
    auto* services = engine().system<pkg::ads::AdServices>();
    return services ? &services->mobileAds() : nullptr;
}

void AppOpenAdManager::OnEnable() {
    // The engine never runs the game's steps while the application is in the background
    // (engine.h), so there is no run-in-background switch to turn off here.
    const std::string testUnit(pkg::ads::MobileAdsService::kAppOpenTestUnitId);
    AD_UNIT_ID = testMode ? testUnit : startAdUnitId;
    BG_AD_UNIT_ID = testMode ? testUnit : backgroundAdUnitId;
    shouldShowAd = true;
    // A duplicate must not reach the subscription below, or one return to the app would be handled
    // by two managers.
    if (Instance(engine()) != this) return;  // the duplicate, on its way out
    shownAd = false;
    pkg::ads::MobileAdsService* mobileAds = MobileAds();
    if (!mobileAds) {
        engine::log::Warn("ads", "no advert services in this run: app-open adverts are off");
        return;
    }
    mobileAds->Initialize(lifetime_, [this] { isInialtized = true; });
    // This lifetime is renewed at each enable and ended by OnDisable, so app-state events arrive
    // only while enabled. Load results and advert handlers use lifetime_, which lasts as long as
    // the manager.
    appStateSubscription_.emplace();
    mobileAds->appStateChanged.Subscribe(
        *appStateSubscription_,
        [this](const pkg::ads::AppState& state) { OnAppStateChanged(state); });
}

void AppOpenAdManager::OnDisable() {
    appStateSubscription_.reset();
}

void AppOpenAdManager::Start() {
    if (Instance(engine()) != this) return;
    if (pkg::ads::MobileAdsService* mobileAds = MobileAds())
        mobileAds->SetRaiseAdEventsOnMainThread(true);
}

void AppOpenAdManager::FixedUpdate() {
    // Time advances before the key is checked, so the start window also runs out while the key is
    // missing: with a window of 8, a key first written at second 10 comes too late for the start
    // advert.
    time += engine().time().deltaTime();
    // Returning here leaves ShowAdThread set, so a request made before the key exists is acted on
    // at the first step after it is written.
    if (!engine().prefs().HasKey(kFirstTimeAppOpenKey)) return;  // the menu was never reached
    const engine::Scene* scene = engine().activeScene();
    const bool startScene = scene && (scene->buildIndex() == 0 || scene->buildIndex() == 1);
    if (time <= static_cast<float>(timeForAppOpen) && isInialtized && !shownAd && startScene &&
        appOpenLoaded) {
        ShowAdIfAvailableStart();
        // Set whether or not the advert really came up, so the start advert gets one attempt per
        // enable.
        shownAd = true;
    }
    if (ShowAdThread) {
        // Lowered before the call, so a request raised during the show is kept for the next step.
        ShowAdThread = false;
        ShowAdIfAvailable();
    }
}

bool AppOpenAdManager::IsAdAvailable() const {
    if (!ad) return false;
    // The ratio of 3600 makes the count come out in hours: 90 minutes give 1.5, which is fresh,
    // and exactly 4 hours give 4.0, which is not.
    const std::chrono::duration<double, std::ratio<3600>> age =
        engine().utcClock().Now() - loadTime;
    return age.count() < kAppOpenFreshness_h;
}

void AppOpenAdManager::ShowAdIfAvailableStart() {
    if (!ad2 || isShowingAd) return;
    // Handlers are attached before Show, so an event raised during the call is not missed.
    AttachFullScreenHandlers(*ad2);
    ad2->Show();
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd) {
        LoadAd(false);
        return;
    }
    AttachFullScreenHandlers(*ad);
    ad->Show();
}

bool AppOpenAdManager::RemoteSwitch(const char* key) const {
    const auto* remote = pkg::remote_config::RemoteConfig::DefaultInstance(engine());
    // With no remote settings in the engine the switch reads as off, so only test mode can load
    // adverts then.
    return remote && remote->GetBoolean(key);
}

void AppOpenAdManager::Load(const char* remoteSwitch, const std::string& unitId, Loaded loaded) {
    // Test mode skips the switch. If this check or the next one returns, the callback is never
    // called and the slot keeps what it had.
    if (!testMode && !RemoteSwitch(remoteSwitch)) return;
    pkg::ads::MobileAdsService* mobileAds = MobileAds();
    if (!mobileAds) return;
    mobileAds->LoadAppOpenAd(
        unitId, pkg::ads::AdRequest{}, lifetime_,
        [loaded = std::move(loaded)](std::shared_ptr<pkg::ads::AppOpenAd> advert,
                                     std::optional<pkg::ads::AdError> error) {
            // A null advert without an error counts as a failure too, logged as "no advert", so
            // the callbacks can rely on a non-null advert.
            if (error || !advert)
                LoadFailed(error.value_or(pkg::ads::AdError{0, "no advert"}));
            else
                loaded(std::move(advert));
        });
}

void AppOpenAdManager::LoadAd(bool playAfterLoad) {
    Load(kShowOpenAppSwitch, AD_UNIT_ID, [this, playAfterLoad](auto advert) {
        ad2 = std::move(advert);
        loadTime = engine().utcClock().Now();
        engine::log::Write("Loaded");
        appOpenLoaded = true;
        if (playAfterLoad) ShowAdThread = true;
    });
}

void AppOpenAdManager::LoadAdBackground() {
    Load(kShowOpenAppBackgroundSwitch, BG_AD_UNIT_ID, [this](auto advert) {
        ad = std::move(advert);
        loadTime = engine().utcClock().Now();
    });
}

void AppOpenAdManager::AttachFullScreenHandlers(pkg::ads::AppOpenAd& advert) {
    advert.dismissed.Subscribe(lifetime_, [this] { HandleAdDidDismissFullScreenContent(); });
    advert.failedToPresent.Subscribe(lifetime_, [this](const pkg::ads::AdError& error) {
        HandleAdFailedToPresentFullScreenContent(error);
    });
    advert.presented.Subscribe(lifetime_, [this] { HandleAdDidPresentFullScreenContent(); });
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
    engine::log::Write("Closed app open ad");
    ad = nullptr;
    isShowingAd = false;
    // Reloading right away means the next return to the app can find an advert in the background
    // slot.
    LoadAdBackground();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const pkg::ads::AdError& error) {
    engine::log::Write("Failed to present the ad (reason: " + error.message + ")");
    ad = nullptr;
    LoadAdBackground();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
    engine::log::Write("Displayed app open ad");
    isShowingAd = true;
}

void AppOpenAdManager::OnAppStateChanged(pkg::ads::AppState state) {
    engine::log::Write("App State is " + std::string(pkg::ads::ToString(state)));
    if (state != pkg::ads::AppState::Foreground) return;
    ZantroAdsManager* mediated = ZantroAdsManager::Instance(engine());
    if (!mediated) return;
    // The flag excuses one return: if interShown is set, this return asks for no advert and clears
    // it, and the next return asks again unless the flag has been set anew.
    if (!mediated->interShown) ShowAdThread = true;
    mediated->interShown = false;
}

}  // namespace game
