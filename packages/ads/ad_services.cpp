/*
 * Builds the advert stack in dependency order: the host and the drawn advert join the engine
 * first, and AdServices, added last, owns the two services that work through them.
 */
#include "packages/ads/ad_services.h"

#include "engine/core/engine.h"

namespace pkg::ads {

AdServices& AdServices::Install(engine::Engine& engine, AdServicesDef def) {
    // The engine takes ownership here; AdServices keeps only references, so host and screen must
    // outlive it.
    ServiceHost& host = engine.AddSystem(std::make_unique<ServiceHost>(engine));
    AdvertScreenDef screenDef;
    screenDef.input = def.input;
    screenDef.ui = def.ui;
    if (def.headless) screenDef.autoViewer = def.settings.autoViewer;
    AdvertScreen& screen = engine.AddSystem(std::make_unique<AdvertScreen>(engine, screenDef));
    return engine.AddSystem(std::make_unique<AdServices>(host, screen, def));
}

AdServices::AdServices(ServiceHost& host, AdvertScreen& screen, const AdServicesDef& def)
    : settings_(def.settings),
      host_(host),
      screen_(screen),
      mediation_(host, def.settings, &screen),
      mobileAds_(host, def.settings, &screen) {
    mediation_.SetConsentLookup(def.personalisedAllowed);
    mobileAds_.SetConsentLookup(def.personalisedAllowed);
}

}  // namespace pkg::ads
