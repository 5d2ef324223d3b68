// analytics_events: a few game events logged with their parameters in order, each one JSON line
// in analytics.jsonl in a data folder; the file is printed at the end.
//
//   example_analytics_events [--frames N] [--headless]
//
// --headless is accepted for the example runner; the example never opens a window.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/core/engine.h"
#include "packages/analytics/analytics.h"

int main(int argc, char** argv) {
    CLI::App app{"Analytics events as JSON lines"};
    int frames = 3;
    bool headless = false;
    app.add_option("--frames", frames, "Frames to run, one level end logged in each");
    app.add_flag("--headless", headless, "Accepted for the example runner");
    CLI11_PARSE(app, argc, argv);

    // Init: the engine (for its calendar clock) and the service on a fresh data folder.
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("example_analytics_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    engine::Engine engine;
    auto& analytics = engine.AddSystem(
        std::make_unique<pkg::analytics::Analytics>(engine, pkg::analytics::AnalyticsDef{dataDir}));

    // Loop: one level end a frame, then an advert impression.
    for (int i = 0; i < frames; ++i) {
        engine.Frame(1.0 / 60);
        analytics.LogEvent("level_end", {{"level", i}, {"result", "complete"}, {"time_s", 41.5}});
    }
    analytics.LogEvent("ad_impression", {{"ad_platform", "Mediation"},
                                         {"ad_format", "REWARDED"},
                                         {"value", 0.0021},
                                         {"currency", "USD"}});

    // De-init: the file as written.
    std::cout << std::ifstream(pkg::analytics::AnalyticsFile(dataDir)).rdbuf();
    const bool allWritten = analytics.eventsWritten() == frames + 1;
    std::filesystem::remove_all(dataDir);
    return allWritten ? 0 : 1;
}
