#pragma once
// A small world for the advert services: an engine with no window, the services' host and the
// drawn advert, stepped by hand on the unscaled clock.

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_system.h"
#include "packages/ads/ad_settings.h"
#include "packages/ads/advert_screen.h"
#include "packages/ads/service_host.h"

namespace pkg::ads::testing {

// One network that always fills after `latency_ms`.
inline NetworkSettings SureNetwork(const char* name, double latency_ms = 100) {
    NetworkSettings n;
    n.name = name;
    n.instanceName = std::string(name) + "_main";
    n.fillRate = 1;
    n.latencyMin_ms = n.latencyMax_ms = latency_ms;
    n.revenueMin_usd = n.revenueMax_usd = 0.01;
    return n;
}

inline AdSettings OneSureNetwork(double latency_ms = 100) {
    AdSettings s;
    s.networks = {SureNetwork("Kestrel Ads", latency_ms)};
    s.mediationInitLatency_ms = 200;
    s.mobileAds.initLatency_ms = 200;
    s.mobileAds.network = SureNetwork("Orchard Mobile", latency_ms);
    return s;
}

struct AdsWorld {
    // `viewer`: the auto viewer's mode; none leaves the advert to `input` (a player).
    explicit AdsWorld(std::optional<AutoViewer> viewer = AutoViewer::WatchToEnd,
                      bool withInput = false) {
        host = &engine.AddSystem(std::make_unique<ServiceHost>(engine));
        if (withInput) ui = &engine.AddSystem(std::make_unique<engine::ui::UiSystem>(&input));
        AdvertScreenDef def;
        def.autoViewer = viewer;
        def.input = withInput ? &input : nullptr;
        def.ui = ui;
        screen = &engine.AddSystem(std::make_unique<AdvertScreen>(engine, def));
    }
    ~AdsWorld() { engine.Shutdown(); }

    // Frames of `step_s` until `seconds` have passed.
    void Run(double seconds, double step_s = 0.05) {
        const int frames = static_cast<int>(std::lround(seconds / step_s));
        for (int i = 0; i < frames; ++i) Frame(step_s);
    }
    void Frame(double seconds = 0.05) {
        engine.Frame(seconds);
        input.BeginFrame();
    }
    double Now() const { return host->Now_s(); }

    engine::Engine engine;
    engine::input::InputState input;
    ServiceHost* host = nullptr;
    engine::ui::UiSystem* ui = nullptr;
    AdvertScreen* screen = nullptr;
};

}  // namespace pkg::ads::testing
