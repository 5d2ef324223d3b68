// ads_simulated_services: the simulated advert services in their usual order. The mediation is
// initialised, an interstitial is loaded and shown, the rewarded video it keeps loaded by itself
// is shown and pays its reward, and an app-open advert comes from the mobile-ads service. Each
// answer arrives later, through the main-thread queue; the auto viewer watches the drawn
// adverts, and the services' journals are printed at the end.
//
//   example_ads_simulated_services [--headless] [--frames N]
//
// The example never opens a window: the adverts are drawn into the scene nobody looks at.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/run_loop.h"
#include "packages/ads/advert_screen.h"
#include "packages/ads/mediation_service.h"
#include "packages/ads/mobile_ads_service.h"
#include "packages/ads/service_host.h"

using namespace pkg::ads;

int main(int argc, char** argv) {
    CLI::App app{"The simulated advert services, asked in turn"};
    int64_t frames = 3000;
    bool headless = false;
    app.add_option("--frames", frames, "Stop after this many frames");
    app.add_flag("--headless", headless, "Accepted for the example runner");
    CLI11_PARSE(app, argc, argv);

    // Init: the engine, the services' host, the drawn advert with its auto viewer, the services.
    engine::Engine engine;
    ServiceHost& host = engine.AddSystem(std::make_unique<ServiceHost>(engine));
    AdvertScreenDef screenDef;
    screenDef.autoViewer = AutoViewer::WatchToEnd;
    AdvertScreen& screen = engine.AddSystem(std::make_unique<AdvertScreen>(engine, screenDef));
    AdSettings settings;
    settings.networks[0].fillRate = 1.0;
    MediationService mediation(host, settings, &screen);
    MobileAdsService mobileAds(host, settings, &screen);
    Lifetime lifetime;
    std::shared_ptr<AppOpenAd> appOpen;
    bool done = false;

    MediationEvents& events = mediation.events();
    events.interstitialReady.Subscribe(lifetime, [&](const AdInfo& ad) {
        std::printf("%6.2f s  interstitial ready from %s: showing it\n", host.Now_s(),
                    ad.network.c_str());
        mediation.ShowInterstitial("Example");
    });
    events.interstitialClosed.Subscribe(lifetime, [&](const AdInfo&) {
        std::printf("%6.2f s  interstitial closed; rewarded available: %s\n", host.Now_s(),
                    mediation.IsRewardedVideoAvailable() ? "yes" : "no");
        mediation.ShowRewardedVideo("Example");
    });
    events.impression.Subscribe(lifetime, [&](const ImpressionData& i) {
        std::printf("%6.2f s  impression: %s / %s / %s, revenue %s\n", host.Now_s(),
                    i.adNetwork.c_str(), i.instanceName.c_str(), i.adUnit.c_str(),
                    i.revenue_usd ? std::to_string(*i.revenue_usd).c_str() : "not reported");
    });
    events.rewarded.Subscribe(lifetime, [&](const Placement& p, const AdInfo&) {
        std::printf("%6.2f s  rewarded for placement %s\n", host.Now_s(), p.name.c_str());
    });
    events.rewardedClosed.Subscribe(lifetime, [&](const AdInfo&) {
        std::printf("%6.2f s  rewarded video closed; asking for an app-open advert\n",
                    host.Now_s());
        mobileAds.LoadAppOpenAd(std::string(MobileAdsService::kAppOpenTestUnitId), {}, lifetime,
                                [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                                    if (!ad) {
                                        std::printf("app-open load failed: %s\n",
                                                    error->message.c_str());
                                        done = true;
                                        return;
                                    }
                                    appOpen = ad;
                                    ad->dismissed.Subscribe(lifetime, [&] { done = true; });
                                    ad->Show();
                                });
    });

    mediation.Init(settings.mediationAppKey,
                   {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo});
    mediation.ValidateIntegration();
    mobileAds.Initialize(lifetime,
                         [&] { std::printf("%6.2f s  mobile ads initialised\n", host.Now_s()); });
    mediation.LoadInterstitial();

    // Loop: fixed 20 ms frames, as a headless game runs, until the app-open advert is dismissed.
    engine::RunOptions run;
    run.maxFrames = frames;
    run.fixedFrameSeconds = 0.02;
    run.afterFrame = [&] {
        if (done) engine.RequestQuit();
    };
    const int64_t ran = engine::Run(engine, run);

    // De-init: what each service was asked and what it answered.
    std::printf("\nmediation journal:\n%s\nmobile ads journal:\n%s",
                mediation.journal().Dump().c_str(), mobileAds.journal().Dump().c_str());
    std::printf("%lld frames\n", static_cast<long long>(ran));
    return done ? 0 : 1;
}
