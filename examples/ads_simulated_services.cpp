// ads_simulated_services: the simulated advert services in their usual order. The mediation is
// initialised, an interstitial is loaded and shown, the rewarded video it keeps loaded by itself
// is shown and pays its reward, and an app-open advert comes from the mobile-ads service. Each
// answer arrives later, through the main-thread queue; the auto viewer watches the drawn
// adverts, and the services' journals are printed at the end.
//
//   example_ads_simulated_services [--headless] [--frames N]
//   example_ads_simulated_services --screenshot out.png [--advert interstitial|rewarded|app_open]
//                                  [--at SECONDS] [--size 1280x720]
//
// Without --screenshot no window opens. With it, a small car park is drawn in a hidden window
// (run under `xvfb-run -a -s '-screen 0 1280x720x24'`), the chosen advert goes up over it, and the
// picture is written SECONDS into the advert.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/core/run_loop.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/basic_meshes.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "packages/ads/advert_screen.h"
#include "packages/ads/mediation_service.h"
#include "packages/ads/mobile_ads_service.h"
#include "packages/ads/service_host.h"

using namespace pkg::ads;

namespace {

// A few parked cars on a ground, seen from above: the game the advert freezes.
void BuildCarPark(engine::Scene& scene) {
    engine::GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<engine::Camera>();
    camera.transform().localPosition = {0.0f, 9.0f, -14.0f};
    camera.transform().LookAt({0.0f, 0.0f, 2.0f});
    auto& ground = scene.CreateObject("Ground").AddComponent<engine::MeshRenderer>();
    ground.mesh = engine::render::kPlaneMesh;
    ground.size = {60.0f, 1.0f, 60.0f};
    ground.OwnMaterial().color = {0.32f, 0.34f, 0.36f, 1.0f};
    const glm::vec4 colours[] = {{0.8f, 0.15f, 0.12f, 1},
                                 {0.15f, 0.35f, 0.8f, 1},
                                 {0.9f, 0.8f, 0.2f, 1},
                                 {0.2f, 0.6f, 0.3f, 1},
                                 {0.85f, 0.85f, 0.85f, 1}};
    for (int i = 0; i < 5; ++i) {
        auto& car =
            scene.CreateObject("Car" + std::to_string(i)).AddComponent<engine::MeshRenderer>();
        car.size = {1.8f, 1.2f, 4.2f};
        car.transform().localPosition = {-9.0f + 4.5f * static_cast<float>(i), 0.6f, -5.5f};
        car.OwnMaterial().color = colours[i];
    }
}

// Puts one advert of `kind` over the car park in a hidden window and writes the picture `at_s`
// seconds into it.
int Picture(const std::string& path, const std::string& kind, double at_s,
            const std::string& size) {
    engine::platform::PlatformDef def;
    def.window.title = "Advert";
    def.window.vsync = false;
    def.window.hidden = true;
    std::sscanf(size.c_str(), "%dx%d", &def.window.size_px.x, &def.window.size_px.y);
    def.render_resolution = def.window.size_px;
    engine::platform::Platform platform(def);
    engine::input::InputState input;
    engine::Engine engine;
    auto& device = engine.AddSystem(
        std::make_unique<engine::platform::PlatformSystem>(platform, input, nullptr));
    ServiceHost& host = engine.AddSystem(std::make_unique<ServiceHost>(engine));
    auto& ui = engine.AddSystem(std::make_unique<engine::ui::UiSystem>(&input));
    device.SetUiSystem(&ui);
    ui.SetScreenSize(glm::vec2(platform.WindowSize()));
    AdvertScreenDef screenDef;
    screenDef.input = &input;
    screenDef.ui = &ui;
    AdvertScreen& screen = engine.AddSystem(std::make_unique<AdvertScreen>(engine, screenDef));
    engine.AddSystem(
        std::make_unique<engine::render::SceneRenderSystem>(platform.GetRenderer(), &ui));
    engine.AddSystem(std::make_unique<engine::platform::PresentSystem>(platform));
    engine.AddSceneToBuild("CarPark", BuildCarPark);
    engine.LoadSceneNow("CarPark");

    AdSettings settings;
    settings.networks[0].fillRate = 1.0;
    settings.mobileAds.network.fillRate = 1.0;
    MediationService mediation(host, settings, &screen);
    MobileAdsService mobileAds(host, settings, &screen);
    Lifetime lifetime;
    std::shared_ptr<AppOpenAd> appOpen;
    mediation.Init(settings.mediationAppKey, {AdFormat::Interstitial, AdFormat::RewardedVideo});
    mediation.events().interstitialReady.Subscribe(
        lifetime, [&](const AdInfo&) { mediation.ShowInterstitial(); });
    mediation.events().rewardedAvailabilityChanged.Subscribe(lifetime, [&](const bool& available) {
        if (available && kind == "rewarded") mediation.ShowRewardedVideo();
    });
    mobileAds.Initialize(lifetime, nullptr);
    if (kind == "interstitial") mediation.LoadInterstitial();
    if (kind == "app_open")
        mobileAds.LoadAppOpenAd(std::string(MobileAdsService::kAppOpenTestUnitId), {}, lifetime,
                                [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError>) {
                                    if ((appOpen = ad)) ad->Show();
                                });
    for (int i = 0; i < 60 * 60 && !(screen.IsShowing() && screen.elapsed_s() >= at_s); ++i)
        engine.Frame(1.0 / 60);
    if (!screen.IsShowing()) {
        std::fprintf(stderr, "no %s advert came up\n", kind.c_str());
        return 1;
    }
    engine.Frame(1.0 / 60);
    std::printf("%s advert, %.1f s in: \"%s\"\n", kind.c_str(), screen.elapsed_s(),
                screen.countdownText().c_str());
    return platform.SaveScreenshot(path) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"The simulated advert services, asked in turn"};
    int64_t frames = 3000;
    bool headless = false;
    std::string screenshot, advert = "interstitial", size = "1280x720";
    double at_s = 1.0;
    app.add_option("--frames", frames, "Stop after this many frames");
    app.add_flag("--headless", headless, "Accepted for the example runner");
    app.add_option("--screenshot", screenshot,
                   "Draw one advert over a car park and write this PNG");
    app.add_option("--advert", advert, "interstitial, rewarded or app_open")
        ->check(CLI::IsMember({"interstitial", "rewarded", "app_open"}));
    app.add_option("--at", at_s, "Seconds into the advert for the picture");
    app.add_option("--size", size, "Window size WxH");
    CLI11_PARSE(app, argc, argv);
    if (!screenshot.empty()) return Picture(screenshot, advert, at_s, size);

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
