#pragma once
// The advert side of the game in a small world: the simulated services (stepped by hand on the
// unscaled clock), the persistent facade and mediated manager (and whatever else a test adds to
// their object), and two test scenes to move between. The drawn advert is watched by its auto
// viewer.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "packages/ads/ad_services.h"
#include "game/ads/ads_plugin.h"
#include "game/ads/zantro_ads_manager.h"
#include "tests/packages/ads/ads_test_support.h"

namespace game::testing {

// Fills at once, every time.
inline pkg::ads::AdSettings InstantFill() {
    pkg::ads::AdSettings s = pkg::ads::testing::OneSureNetwork(0);
    s.mediationInitLatency_ms = 0;
    s.rewardedRetryMin_s = 1;
    return s;
}

// No network ever fills.
inline pkg::ads::AdSettings NoFill() {
    pkg::ads::AdSettings s = InstantFill();
    s.networks[0].fillRate = 0;
    return s;
}

struct AdsGameWorld : pkg::ads::testing::AdsWorld {
    using SceneContent = std::function<void(engine::Scene&)>;

    explicit AdsGameWorld(const pkg::ads::AdSettings& settings = InstantFill())
        : AdsWorld(pkg::ads::AutoViewer::WatchToEnd) {
        pkg::ads::AdServicesDef def;
        def.settings = settings;
        services = &engine.AddSystem(std::make_unique<pkg::ads::AdServices>(*host, *screen, def));
    }

    // Loads scene `name`: the persistent advert objects (kept from an earlier scene, or made
    // here), then `content`.
    void Load(const std::string& name, SceneContent content = {}) {
        engine.AddSceneToBuild(name, [this, content](engine::Scene& scene) {
            engine::GameObject& ads = scene.CreateObject("Ads");
            ads.AddComponent<AdsPlugin>();
            manager = &ads.AddComponent<ZantroAdsManager>();
            manager->AdsKey = "test-key";
            if (addToAdverts) addToAdverts(ads);
            if (content) content(scene);
        });
        engine.LoadSceneNow(name);
        Frame();
        manager = ZantroAdsManager::Instance(engine);
    }

    pkg::ads::MediationService& mediation() { return services->mediation(); }
    int Calls(const std::string& name) const {
        int n = 0;
        for (const std::string& call : services->mediation().journal().CallNames())
            n += call.rfind(name, 0) == 0 ? 1 : 0;
        return n;
    }

    pkg::ads::AdServices* services = nullptr;
    ZantroAdsManager* manager = nullptr;
    // More persistent components for the object that holds the facade and the manager.
    std::function<void(engine::GameObject&)> addToAdverts;
};

}  // namespace game::testing
