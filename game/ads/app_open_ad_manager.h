#pragma once
// AppOpenAdManager: full-screen app-open adverts from the mobile-ads service. One start advert
// while the start-up or splash scene (build index 0 or 1) is on screen, within `timeForAppOpen`
// seconds of start; later a background advert whenever the player comes back to the app from
// elsewhere, unless the return is from an interstitial. Nothing shows until the menu has written
// "FirstTimeAppOpen". Loads ask the remote switches "KVL318_showOpenapp" and
// "KVL318_showOpenapp_Background" unless in test mode.
//
// Clocks: `time` counts fixed steps of game time (so it stands still while paused or under a
// full-screen advert); the 4-hour freshness of a background advert reads the engine's UTC clock.
// Show requests wait for the next fixed step (ShowAdThread). Once registered the manager survives
// scene loads; a second one destroys its own object.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/instance_cache.h"
#include "engine/core/utc_clock.h"
#include "packages/ads/ad_event.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/mobile_ads_service.h"

namespace game {

inline constexpr const char* kFirstTimeAppOpenKey = "FirstTimeAppOpen";
inline constexpr const char* kShowOpenAppSwitch = "KVL318_showOpenapp";
inline constexpr const char* kShowOpenAppBackgroundSwitch = "KVL318_showOpenapp_Background";
// A background advert older than this is not shown.
inline constexpr double kAppOpenFreshness_h = 4.0;

class AppOpenAdManager : public engine::Component {
  public:
    // The registered manager of `engine`, or nullptr.
    static AppOpenAdManager* Instance(engine::Engine& engine);

    // Set in the scene (deployment settings).
    std::string startAdUnitId;
    std::string backgroundAdUnitId;
    bool testMode = false;       // the published test unit for both, remote switches ignored
    int32_t timeForAppOpen = 8;  // seconds after start within which the start advert may show

    std::string AD_UNIT_ID;                    // start adverts, chosen when enabled
    std::string BG_AD_UNIT_ID;                 // background adverts, chosen when enabled
    std::shared_ptr<pkg::ads::AppOpenAd> ad;   // background slot
    std::shared_ptr<pkg::ads::AppOpenAd> ad2;  // start slot
    bool isShowingAd = false;                  // from presented to dismissed
    engine::UtcTime loadTime{};                // last successful load into either slot
    // True when the manager is enabled; false once an interstitial or rewarded video showed.
    static inline bool shouldShowAd = false;
    float time = 0;              // seconds of fixed steps since enabled
    bool shownAd = false;        // the start advert's moment has passed in this run
    bool isInialtized = false;   // the mobile-ads service finished initialising
    bool appOpenLoaded = false;  // a start advert has loaded
    bool ShowAdThread = false;   // show a background advert at the next fixed step

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void LoadAd(bool playAfterLoad);  // a start advert into ad2
    void LoadAdBackground();          // a background advert into ad
    void ShowAdIfAvailable();         // the background advert, else loads a start advert
    void ShowAdIfAvailableStart();    // the start advert
    // A background advert is loaded and less than 4 hours old.
    bool IsAdAvailable() const;

    void OnAppStateChanged(pkg::ads::AppState state);
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const pkg::ads::AdError& error);
    void HandleAdDidPresentFullScreenContent();

  private:
    pkg::ads::MobileAdsService* MobileAds() const;
    bool RemoteSwitch(const char* key) const;
    using Loaded = std::function<void(std::shared_ptr<pkg::ads::AppOpenAd>)>;
    void Load(const char* remoteSwitch, const std::string& unitId, Loaded loaded);
    void AttachFullScreenHandlers(pkg::ads::AppOpenAd& advert);

    std::optional<pkg::ads::Lifetime> appStateSubscription_;  // while enabled
    pkg::ads::Lifetime lifetime_;  // last: load results and handlers go with the manager
    static engine::InstanceCache<AppOpenAdManager> instance_;
};

}  // namespace game
