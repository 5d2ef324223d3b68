#pragma once
// AdsPlugin: the persistent facade between the game's advert calls (TarvexAdsHelperClass) and the
// mediated manager. It keeps nothing of its own; every forwarding call does nothing while no
// manager is registered. String arguments (unit ids) are accepted and not read: the manager
// knows its units.

#include <string>

#include "engine/core/component.h"
#include "engine/core/instance_cache.h"

namespace game {

class AdsPlugin : public engine::Component {
  public:
    // The registered facade of `engine`; with none registered, the first one in the loaded scenes
    // is registered and kept through scene loads; nullptr when there is none.
    static AdsPlugin* Instance(engine::Engine& engine);

    void Awake() override;

    void initiliazePlugin(bool userConsent);  // nothing: the consent service tells the adverts
    void ShowBanner(const std::string& adUnit);
    void HideBanner(const std::string& adsUnit);
    void destroyBannerAd();
    void showRectangleAd();
    void hideRectangleAd();  // the one mediated banner is the rectangle too
    void destroyRectangleAd();
    void showInterstitialAd(const std::string& adUnitId, bool shouldShowAfterLoading);
    bool IsInterstialAvailable(const std::string& adUnitId);
    void destroyInterstitialAd(const std::string& adUnitId);
    bool IsRewardedAdAvailable(const std::string& adUnitId);
    void ShowRewardedVideo(const std::string& adUnitId);
    void destroyRewardedAd(const std::string& adUnitId);

  private:
    void showBannerAd(const std::string& adUnit);
    void hideBannerAd(const std::string& adUnit);
    void destroyBannerAd(const std::string& adUnit);

    static engine::InstanceCache<AdsPlugin> instance_;
};

}  // namespace game
