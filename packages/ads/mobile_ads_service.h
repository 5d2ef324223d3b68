#pragma once
// MobileAdsService: the simulated mobile-ads service, beside the mediation: app-open adverts and
// banner views, one simulated network (the settings' mobileAds.network), and the app-state
// notifications (foreground, background) that follow the window's pause and resume, and a
// click-through on a drawn advert.
//
// As with the mediation, every request returns at once and its outcome comes later through the
// main-thread queue; the raise-events-on-main-thread switch is recorded, and events come through
// the queue either way.
//
//     mobileAds.Initialize(lifetime, [] { ... });
//     mobileAds.LoadAppOpenAd(unit, {}, lifetime, [](std::shared_ptr<AppOpenAd> ad,
//     std::optional<AdError> e) { ... }); ad->dismissed.Subscribe(lifetime, [] { ... });
//     ad->Show();  // presented ... dismissed, or failedToPresent (shown before, expired, another
//     up)

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "packages/ads/ad_event.h"
#include "packages/ads/ad_settings.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/advert_presenter.h"
#include "packages/ads/banner_strip.h"
#include "packages/ads/seeded_chance.h"
#include "packages/ads/service_host.h"
#include "packages/ads/service_journal.h"

namespace pkg::ads {

enum class AppState { Foreground, Background };
std::string_view ToString(AppState state);

// Targeting of one request; the simulation notes it and serves every request alike.
struct AdRequest {
    std::vector<std::string> keywords;
};

class MobileAdsService;

// One loaded app-open advert; it shows once.
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
  public:
    const AdInfo& info() const { return info_; }
    double loadedAt_s() const { return loadedAt_s_; }
    void Show();

    Event<> presented;
    Event<AdError> failedToPresent;
    Event<> dismissed;
    Event<> clicked;
    Event<ImpressionData> paid;  // once presented: what the impression earned

  private:
    friend class MobileAdsService;
    AppOpenAd(MobileAdsService& service, AdInfo info, double loadedAt_s);

    MobileAdsService* service_;
    std::weak_ptr<const void> serviceAlive_;
    AdInfo info_;
    double loadedAt_s_;
    bool shown_ = false;
};

// One banner view: adaptive, the full width of the window, at the top.
class BannerView {
  public:
    const std::string& unitId() const { return unitId_; }
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    bool IsShown() const { return strip_ && strip_->IsShown(); }

    Event<AdInfo> loaded;
    Event<AdError> loadFailed;

  private:
    friend class MobileAdsService;
    BannerView(MobileAdsService& service, std::string unitId);
    // False, with a log line, when the view or its service is gone.
    bool Usable(const char* call) const;

    MobileAdsService* service_;
    std::weak_ptr<const void> serviceAlive_;
    std::string unitId_;
    std::optional<AdInfo> ad_;
    std::unique_ptr<BannerStrip> strip_;
    bool destroyed_ = false;
    Lifetime lifetime_;  // last: a load finishing after the view went is dropped
};

class MobileAdsService {
  public:
    // The published test unit for app-open adverts: it always fills, at once.
    static constexpr std::string_view kAppOpenTestUnitId = "sim-pub-0000000000000000/app-open-test";

    MobileAdsService(ServiceHost& host, const AdSettings& settings, AdvertPresenter* presenter);
    ~MobileAdsService();

    const ServiceJournal& journal() const { return journal_; }

    void Initialize(const Lifetime& receiver, std::function<void()> completion);
    bool initialised() const { return initialised_; }
    void SetRaiseAdEventsOnMainThread(bool raise);
    // As the mediation's: whether the player consented to personalised adverts.
    void SetConsentLookup(std::function<bool()> personalisedAllowed) {
        personalised_ = std::move(personalisedAllowed);
    }
    bool raiseAdEventsOnMainThread() const { return raiseOnMainThread_; }

    // Foreground and background, from the window's pause and resume (and a click-through).
    Event<AppState> appStateChanged;

    using AppOpenLoaded =
        std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;
    void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                       const Lifetime& receiver, AppOpenLoaded completion);
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId);

  private:
    friend class AppOpenAd;
    friend class BannerView;
    struct LoadOutcome {
        std::optional<AdInfo> ad;
        AdError error;
        double latency_s = 0;   // until the outcome: the start-up wait and the network's time
        double network_ms = 0;  // the network's time alone
    };
    LoadOutcome Roll(AdFormat format, const std::string& unitId);
    double Now() const { return host_.Now_s(); }
    void Show(AppOpenAd& ad);
    void PostEvent(const std::string& line, std::function<void()> call);

    ServiceHost& host_;
    AdSettings settings_;
    AdvertPresenter* presenter_;
    std::function<bool()> personalised_;
    SeededChance chance_;
    ServiceJournal journal_;
    bool initCalled_ = false;
    bool initialised_ = false;
    double readyAt_s_ = 0;
    bool raiseOnMainThread_ = false;
    Lifetime lifetime_;  // last: outcomes of a destroyed service are dropped
};

}  // namespace pkg::ads
