#pragma once
// AdServices: the advert services of one run, put into an engine in one call: the services' host,
// the drawn advert, the mediation and the mobile-ads service. The game's components find them
// through the engine:
//
//     pkg::ads::AdServices::Install(engine, {settings, &input, &ui, headless, consentLookup});
//     ...
//     if (auto* ads = engine().system<pkg::ads::AdServices>()) ads->mediation().LoadInterstitial();
//
// Headless, the drawn advert's auto viewer plays the player (the settings say how); with a
// window the player's input does.

#include <functional>
#include <memory>

#include "engine/core/engine_system.h"
#include "packages/ads/ad_settings.h"
#include "packages/ads/advert_screen.h"
#include "packages/ads/mediation_service.h"
#include "packages/ads/mobile_ads_service.h"
#include "packages/ads/service_host.h"

namespace pkg::ads {

struct AdServicesDef {
    AdSettings settings;
    const engine::input::InputState* input = nullptr;
    const engine::ui::UiSystem* ui = nullptr;
    bool headless = false;
    // Whether the player consented to personalised adverts; empty: never.
    std::function<bool()> personalisedAllowed;
};

class AdServices : public engine::EngineSystem {
  public:
    // Adds the host, the drawn advert and the services to `engine` (after the systems already
    // there: the platform's pause is seen in the same frame) and returns them.
    static AdServices& Install(engine::Engine& engine, AdServicesDef def);

    AdServices(ServiceHost& host, AdvertScreen& screen, const AdServicesDef& def);

    const AdSettings& settings() const { return settings_; }
    ServiceHost& host() { return host_; }
    AdvertScreen& screen() { return screen_; }
    MediationService& mediation() { return mediation_; }
    MobileAdsService& mobileAds() { return mobileAds_; }

  private:
    AdSettings settings_;
    ServiceHost& host_;
    AdvertScreen& screen_;
    MediationService mediation_;
    MobileAdsService mobileAds_;
};

}  // namespace pkg::ads
