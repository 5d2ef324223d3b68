#pragma once
// AdServices: the advert services the game talks to, made once per run from the services
// settings and kept as an engine system, so the persistent advert components of every scene find
// the same ones: the mediation (interstitials, rewarded videos, banners) and the mobile ads
// (app-open adverts, banner views).

#include "engine/core/engine_system.h"
#include "packages/ads/ad_settings.h"
#include "packages/ads/advert_presenter.h"
#include "packages/ads/mediation_service.h"
#include "packages/ads/mobile_ads_service.h"
#include "packages/ads/service_host.h"

namespace game {

class AdServices : public engine::EngineSystem {
  public:
    // `presenter` draws the full-screen adverts; with none, every full-screen show fails.
    AdServices(pkg::ads::ServiceHost& host, const pkg::ads::AdSettings& settings,
               pkg::ads::AdvertPresenter* presenter)
        : settings_(settings),
          mediation_(host, settings, presenter),
          mobileAds_(host, settings, presenter) {}

    const pkg::ads::AdSettings& settings() const { return settings_; }
    pkg::ads::MediationService& mediation() { return mediation_; }
    pkg::ads::MobileAdsService& mobileAds() { return mobileAds_; }

  private:
    pkg::ads::AdSettings settings_;
    pkg::ads::MediationService mediation_;
    pkg::ads::MobileAdsService mobileAds_;
};

}  // namespace game
