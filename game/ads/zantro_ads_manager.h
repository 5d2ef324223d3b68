#pragma once
// ZantroAdsManager: the one component that talks to the ad mediation. It initialises it for
// banners, interstitials and rewarded videos, keeps an interstitial loaded, shows interstitials
// and rewarded videos when the facade asks, pays a watched rewarded video to the receiver that
// the "reward" routing value names (reward_receiver.h), reports each impression to analytics as
// "ad_impression", and passes the application's pause to the mediation. Once registered it
// survives scene loads; a second one destroys its own object.
//
// Its mediation comes from the engine's pkg::ads::AdServices system and its analytics from the
// Analytics system; without AdServices the manager requests nothing and says so once.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/instance_cache.h"
#include "packages/ads/ad_event.h"
#include "packages/ads/ad_types.h"

namespace pkg::ads {
class MediationService;
}

namespace game {

class ZantroAdsManager : public engine::Component {
  public:
    // The registered manager of `engine`, or nullptr.
    static ZantroAdsManager* Instance(engine::Engine& engine);

    std::string AdsKey;                 // the mediation's application key, set in the scene
    static inline std::string appKey;   // AdsKey as it was when the manager was created
    bool _isRewardedAvailable = false;  // as the mediation last reported it
    bool _isBannerAvailable = false;
    bool interShown = false;  // an interstitial showed and the return from it is not yet consumed
    bool debugLogs = false;
    int32_t interCount = 0;  // the interstitial hook's alternation counter

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void showInterstitialAd();
    void showRewardedVideoAd();
    void hideBannerAd();
    void showBannerAd();
    void Delay();  // clears interShown on the registered manager

    // What a show would find: a ready interstitial, an available rewarded video.
    bool IsInterstitialReady() const;
    bool IsRewardedVideoAvailable() const;

  private:
    pkg::ads::MediationService* Mediation() const;
    void Subscribe(pkg::ads::MediationService& mediation);
    void OnImpression(const pkg::ads::ImpressionData& impression);
    void OnRewarded(const pkg::ads::Placement& placement, const pkg::ads::AdInfo& ad);

    pkg::ads::Lifetime lifetime_;  // last: the handlers go with the manager
    static engine::InstanceCache<ZantroAdsManager> instance_;
};

}  // namespace game
