#pragma once
// MediationService: the simulated ad mediation. Initialised with the application key and the ad
// units it should serve, it loads adverts through a waterfall of simulated networks
// (waterfall.h), shows interstitials and rewarded videos through the drawn advert, keeps a
// rewarded video loaded by itself, draws banners at the top, and reports every impression.
//
// Every request returns at once; its outcome arrives later as one of the events below, through
// the main-thread queue (service_host.h). Times run on the unscaled clock, chance on the seed of
// the settings, and the journal lists what was asked and answered.
//
// Interstitial:  LoadInterstitial -> interstitialReady | interstitialLoadFailed. A ready one
//                expires after its expiry time. ShowInterstitial -> interstitialOpened,
//                interstitialShowSucceeded, impression, [interstitialClicked], interstitialClosed;
//                one show per load; with none ready -> interstitialShowFailed.
// Rewarded:      loaded by the service after initialising and after every show, failed loads
//                retried with a doubling back-off; rewardedAvailabilityChanged(true / false).
//                ShowRewardedVideo -> rewardedOpened, impression, [rewarded(placement) once, when
//                watched to the end], rewardedClosed; with none available -> rewardedShowFailed.
// Banner:        LoadBanner -> bannerLoaded | bannerLoadFailed; DisplayBanner (an impression at
//                its first display), HideBanner, DestroyBanner.
// Paused:        SetPaused(true) holds load results until SetPaused(false).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "packages/ads/ad_event.h"
#include "packages/ads/ad_settings.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/advert_presenter.h"
#include "packages/ads/banner_strip.h"
#include "packages/ads/seeded_chance.h"
#include "packages/ads/service_host.h"
#include "packages/ads/service_journal.h"
#include "packages/ads/waterfall.h"

namespace pkg::ads {

struct MediationEvents {
    Event<> initialised;
    Event<ImpressionData> impression;

    Event<AdInfo> bannerLoaded;
    Event<AdError> bannerLoadFailed;
    Event<AdInfo> bannerClicked;

    Event<AdInfo> interstitialReady;
    Event<AdError> interstitialLoadFailed;
    Event<AdInfo> interstitialOpened;
    Event<AdInfo> interstitialShowSucceeded;
    Event<AdError> interstitialShowFailed;
    Event<AdInfo> interstitialClicked;
    Event<AdInfo> interstitialClosed;

    Event<bool> rewardedAvailabilityChanged;
    Event<AdInfo> rewardedOpened;
    Event<Placement, AdInfo> rewarded;
    Event<AdError> rewardedShowFailed;
    Event<AdInfo> rewardedClicked;
    Event<AdInfo> rewardedClosed;
};

class MediationService {
  public:
    // `presenter` shows the full-screen adverts (the drawn AdvertScreen); with none, a show fails.
    MediationService(ServiceHost& host, const AdSettings& settings, AdvertPresenter* presenter);
    ~MediationService();

    MediationEvents& events() { return events_; }
    const ServiceJournal& journal() const { return journal_; }

    // ---- Set-up
    void Init(const std::string& appKey, const std::vector<AdFormat>& units);
    bool initialised() const { return initialised_; }
    // Writes the configuration to the log (key, units, networks in order) and returns it.
    std::string ValidateIntegration();
    void SetPaused(bool paused);
    // Asked at every show: whether the player consented to personalised adverts (the consent
    // platform's stored answer). Without one, every advert is non-personalised.
    void SetConsentLookup(std::function<bool()> personalisedAllowed) {
        personalised_ = std::move(personalisedAllowed);
    }

    // ---- Interstitial
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placement = "DefaultInterstitial");

    // ---- Rewarded video
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(const std::string& placement = "DefaultRewardedVideo");

    // ---- Banner (the standard size, at the top)
    void LoadBanner();
    void DisplayBanner();
    void HideBanner();
    void DestroyBanner();
    bool bannerShown() const { return banner_.IsShown(); }

  private:
    struct Loaded {
        AdInfo ad;
        double loadedAt_s = 0;
    };
    enum class Slot { Interstitial, Rewarded, Banner };

    bool Serves(AdFormat format) const;
    double Now() const { return host_.Now_s(); }
    // Runs the waterfall for `slot` and delivers the outcome after its latency (later, if the
    // service is not initialised yet or is paused).
    void StartLoad(Slot slot);
    void LoadFinished(Slot slot, const WaterfallResult& result, AdInfo ad);
    void Deliver(Slot slot, const WaterfallResult& result, const AdInfo& ad);
    void SetRewardedAvailable(bool available);
    void ScheduleRewardedLoad(double delay_s);
    void RewardedExpiryCheck(double loadedAt_s);
    bool Expired(const Loaded& loaded, const AdvertTiming& timing) const;
    void ShowFullScreen(Loaded loaded, bool rewarded, const std::string& placement);
    template <class... Args>
    void Send(const std::string& line, Event<Args...>& event, Args... args);

    ServiceHost& host_;
    AdSettings settings_;
    AdvertPresenter* presenter_;
    std::function<bool()> personalised_;
    SeededChance chance_;
    MediationEvents events_;
    ServiceJournal journal_;
    BannerStrip banner_;

    std::string appKey_;
    std::vector<AdFormat> units_;
    bool initCalled_ = false;
    bool initialised_ = false;
    double readyAt_s_ = 0;  // when initialisation completes: loads wait for it
    bool paused_ = false;
    std::vector<std::function<void()>> held_;  // load results waiting for the resume

    bool interstitialLoading_ = false;
    std::optional<Loaded> interstitial_;
    bool rewardedLoading_ = false;
    std::optional<Loaded> rewarded_;
    bool rewardedAvailable_ = false;
    double rewardedRetry_s_ = 0;
    bool fullScreenUp_ = false;
    bool bannerLoading_ = false;
    std::optional<Loaded> bannerAd_;
    bool bannerImpressionSent_ = false;

    Lifetime lifetime_;  // last: timed outcomes of a destroyed service are dropped
};

}  // namespace pkg::ads
