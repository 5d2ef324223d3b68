/*
 * Runs the mediated advert session: it initialises the mediation service, listens to its events
 * and turns show requests into service calls. Calls come in through the show and hide methods,
 * while events update the availability flags, reload interstitials, report revenue and pay
 * rewards. Awake must settle the registered instance before Start, because only that instance
 * initialises and subscribes. Both full-screen shows also clear AppOpenAdManager::shouldShowAd,
 * state shared with the app-open adverts. The service is looked up on each use, and null means
 * adverts are off.
 */
#include "game/ads/zantro_ads_manager.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/log/log.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/reward_receiver.h"
#include "packages/ads/ad_services.h"
#include "packages/ads/mediation_service.h"
#include "packages/analytics/analytics.h"

namespace game {

engine::InstanceCache<ZantroAdsManager> ZantroAdsManager::instance_;

namespace {

// Seconds that interShown stays set after an interstitial closes.
constexpr float kInterShownClear_s = 2.0f;

// The prefix is a parameter because two banner handlers log under a different name from the rest.
// For example, Zantro("X") writes "ZantroAdsManager --> Callback: X()".
void Callback(const char* prefix, const char* handler, const std::string& tail = {}) {
    engine::log::Write(std::string(prefix) + " --> Callback: " + handler + "()" + tail);
}

void Zantro(const char* handler, const std::string& tail = {}) {
    Callback("ZantroAdsManager", handler, tail);
}

std::string ErrorTail(const pkg::ads::AdError& error) {
    return " error: " + error.message;
}

}  // namespace

ZantroAdsManager* ZantroAdsManager::Instance(engine::Engine& engine) {
    return instance_.Registered(engine);
}

void ZantroAdsManager::Awake() {
    appKey = AdsKey;
    instance_.KeepFirst(*this);
}

pkg::ads::MediationService* ZantroAdsManager::Mediation() const {
    auto* services = engine().system<pkg::ads::AdServices>();
    // The pointer leads into the AdServices system, so null means that system is absent, not that
    // mediation is uninitialised.
    return services ? &services->mediation() : nullptr;
}

void ZantroAdsManager::Start() {
    // Without this return a duplicate could initialise the service again and add a second set of
    // handlers, and a single rewarded event could then pay twice.
    if (Instance(engine()) != this) return;  // the duplicate, on its way out
    pkg::ads::MediationService* mediation = Mediation();
    if (!mediation) {
        engine::log::Warn("ads", "no advert services in this run: adverts are off");
        return;
    }
    using pkg::ads::AdFormat;
    mediation->Init(appKey, {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo});
    if (debugLogs) mediation->ValidateIntegration();
    // Comes before the first load so that the load's ready or failed event finds its handlers in
    // place.
    Subscribe(*mediation);
    mediation->LoadInterstitial();
}

void ZantroAdsManager::Subscribe(pkg::ads::MediationService& mediation) {
    using pkg::ads::AdError;
    using pkg::ads::AdInfo;
    // Handlers that capture `this` use members or call methods of the manager; the others only
    // log.
    auto& e = mediation.events();
    e.impression.Subscribe(lifetime_, [this](const pkg::ads::ImpressionData& impression) {
        OnImpression(impression);
    });

    e.bannerLoaded.Subscribe(lifetime_, [this](const AdInfo&) {
        Zantro("BannerAdLoadedEvent");
        // From now on showBannerAd displays the banner instead of loading one.
        _isBannerAvailable = true;
    });
    e.bannerLoadFailed.Subscribe(lifetime_, [](const AdError& error) {
        Callback("BrivoAdsManager", "BannerAdLoadFailedEvent", ErrorTail(error));
    });
    e.bannerClicked.Subscribe(
        lifetime_, [](const AdInfo&) { Callback("BrivoAdsManager", "BannerAdClickedEvent"); });

    e.interstitialReady.Subscribe(lifetime_,
                                  [](const AdInfo&) { Zantro("InterstitialAdReadyEvent"); });
    // A failed load is not retried here. The next showInterstitialAd call finds nothing ready and
    // starts another load.
    e.interstitialLoadFailed.Subscribe(lifetime_, [](const AdError& error) {
        Zantro("InterstitialAdLoadFailedEvent", ErrorTail(error));
    });
    e.interstitialShowSucceeded.Subscribe(lifetime_, [this](const AdInfo& ad) {
        Zantro("InterstitialAdShowSucceededEvent");
        if (debugLogs) engine::log::Write("Interstitial ID " + ad.unitId);
    });
    e.interstitialShowFailed.Subscribe(lifetime_, [](const AdError& error) {
        Zantro("InterstitialAdShowFailedEvent", ErrorTail(error));
    });
    e.interstitialClicked.Subscribe(lifetime_,
                                    [](const AdInfo&) { Zantro("InterstitialAdClickedEvent"); });
    e.interstitialOpened.Subscribe(lifetime_,
                                   [](const AdInfo&) { Zantro("InterstitialAdOpenedEvent"); });
    e.interstitialClosed.Subscribe(lifetime_, [this](const AdInfo&) {
        Zantro("InterstitialAdClosedEvent");
        // Loads the next interstitial as this one closes, so that a later show request can find
        // one ready.
        if (pkg::ads::MediationService* m = Mediation()) m->LoadInterstitial();
        // The flag is cleared with a delay, so it still reads true just after the advert closes:
        // closing at 10 s clears it at about 12 s.
        Invoke([this] { Delay(); }, kInterShownClear_s);
    });

    e.rewardedOpened.Subscribe(lifetime_,
                               [](const AdInfo&) { Zantro("RewardedVideoAdOpenedEvent"); });
    e.rewardedClosed.Subscribe(lifetime_,
                               [](const AdInfo&) { Zantro("RewardedVideoAdClosedEvent"); });
    e.rewardedAvailabilityChanged.Subscribe(lifetime_, [this](const bool& available) {
        _isRewardedAvailable = available;
        Zantro("RewardedVideoAvailabilityChangedEvent",
               available ? " available: true" : " available: false");
    });
    e.rewarded.Subscribe(lifetime_, [this](const pkg::ads::Placement& placement, const AdInfo& ad) {
        OnRewarded(placement, ad);
    });
    e.rewardedShowFailed.Subscribe(lifetime_, [](const AdError& error) {
        Zantro("RewardedVideoAdShowFailedEvent", ErrorTail(error));
    });
}

void ZantroAdsManager::OnApplicationPause(bool paused) {
    if (pkg::ads::MediationService* m = Mediation()) m->SetPaused(paused);
}

bool ZantroAdsManager::IsInterstitialReady() const {
    const pkg::ads::MediationService* m = Mediation();
    return m && m->IsInterstitialReady();
}

bool ZantroAdsManager::IsRewardedVideoAvailable() const {
    // The answer comes from the service at the moment of the call, not from the flag the
    // availability event keeps.
    const pkg::ads::MediationService* m = Mediation();
    return m && m->IsRewardedVideoAvailable();
}

void ZantroAdsManager::showInterstitialAd() {
    pkg::ads::MediationService* m = Mediation();
    if (!m) return;
    // When nothing is ready the request only starts a load. The advert does not appear by itself
    // once loaded; another call has to show it.
    if (!m->IsInterstitialReady()) {
        m->LoadInterstitial();
        return;
    }
    // Cleared before the show, so app-open code that runs while the advert comes up already reads
    // false.
    AppOpenAdManager::shouldShowAd = false;
    try {
        m->ShowInterstitial();
        // Reached only when the show call returns normally; an exception skips it and leaves
        // interShown as it was.
        interShown = true;
    } catch (const std::exception& e) {
        engine::log::Warn("ads", std::string("interstitial show failed: ") + e.what());
    }
}

void ZantroAdsManager::showRewardedVideoAd() {
    pkg::ads::MediationService* m = Mediation();
    // Unlike the interstitial path, this one starts no load: the request is logged and dropped.
    if (!m || !m->IsRewardedVideoAvailable()) {
        engine::log::Write("ZantroAdsManager --> showRewardedVideoAdBrivo() no rewarded available");
        return;
    }
    AppOpenAdManager::shouldShowAd = false;
    try {
        m->ShowRewardedVideo();
    } catch (const std::exception& e) {
        engine::log::Warn("ads", std::string("rewarded video show failed: ") + e.what());
    }
}

void ZantroAdsManager::hideBannerAd() {
    if (pkg::ads::MediationService* m = Mediation()) m->HideBanner();
}

void ZantroAdsManager::showBannerAd() {
    pkg::ads::MediationService* m = Mediation();
    if (!m) return;
    // A call before any banner has loaded only starts a load; one made after the bannerLoaded
    // event takes the display branch.
    if (_isBannerAvailable)
        m->DisplayBanner();
    else
        m->LoadBanner();
}

void ZantroAdsManager::Delay() {
    if (ZantroAdsManager* m = Instance(engine())) m->interShown = false;
}

void ZantroAdsManager::OnImpression(const pkg::ads::ImpressionData& impression) {
    // A report without revenue logs nothing: the event's value would be a made-up zero.
    if (!impression.revenue_usd) return;
    // Revenue is known to be present from here on, which is what makes the dereference for "value"
    // valid.
    if (auto* analytics = engine().system<pkg::analytics::Analytics>()) {
        analytics->LogEvent("ad_impression", {{"ad_platform", "ironSource"},
                                              {"ad_source", impression.adNetwork},
                                              {"ad_unit_name", impression.instanceName},
                                              {"ad_format", impression.adUnit},
                                              {"currency", "USD"},
                                              {"value", *impression.revenue_usd}});
    }
    engine::log::Write("Logging ad_impression");
}

void ZantroAdsManager::OnRewarded(const pkg::ads::Placement& placement,
                                  const pkg::ads::AdInfo& ad) {
    Zantro("RewardedVideoAdRewardedEvent", " placement: " + placement.name);
    // The routing value is read at payment time, not when the video was requested, so it has to
    // stay unchanged until the video ends. With 2 stored, receivers answering 1 are passed over
    // and the first one answering 2 is paid.
    const int32_t routing = engine().prefs().GetInt(kRewardRoutingKey, kRewardRoutingDefault);
    for (RewardReceiver* receiver : engine().FindObjectsOfType<RewardReceiver>()) {
        if (receiver->RewardRouting() != routing) continue;
        receiver->PayWatchedReward();
        // Stopping at the first match keeps it to one payment per event, even when two receivers
        // answer to the same value.
        break;
    }
    if (debugLogs) engine::log::Write("Rewarded ID " + ad.unitId);
}

}  // namespace game
