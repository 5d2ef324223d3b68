#pragma once
// AdMobController: owns the one banner view of the mobile-ads service, at the top of the window,
// the full width of it. The game requests no banner (a strip over the driving view helps no
// player), so the view stays empty unless something requests one; a scene may still bind the
// show, hide and destroy operations, and a show waits until there is a view to show. Once
// registered the controller survives scene loads; a second one destroys its own object.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/instance_cache.h"
#include "engine/core/routine.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/mobile_ads_service.h"

namespace game {

class AdMobController : public engine::Component {
  public:
    // The registered controller of `engine`, or nullptr.
    static AdMobController* Instance(engine::Engine& engine);

    std::shared_ptr<pkg::ads::BannerView> bannerView;

    void Awake() override;

    // Replaces a waiting show by one that shows the view as soon as there is one.
    void ShowBannerAds();
    // Stops a waiting show and hides the view.
    void HideBannerAds();
    // Destroys the view; the reference stays (a later call on it is refused by the service).
    void DestroyBannerAd();

    // Banner event diagnostics; attached to no view.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const pkg::ads::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

  private:
    friend class AdMobControllerProbe;  // the tests' way to a banner request
    // A new view with MediationSettings::adMobBannerUnitID, loaded; the old one destroyed.
    void RequestBanner();
    engine::Routine ShowWhenReady();

    engine::RoutineHandle readiness_;
    static engine::InstanceCache<AdMobController> instance_;
};

}  // namespace game
