// Draws the renderer's demo parking lot with its HUD for a number of frames, then optionally writes
// a screenshot. Shows the platform + renderer loop: poll events, describe the frame, render, present.
//
//   example_render_parking_lot [--headless] [--frames N] [--weather normal|night|rain|hail]
//                              [--screenshot out.png] [--quality 0..3] [--size 1280x720]

#include <CLI/CLI.hpp>
#include <cstdio>
#include <map>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "examples/support/demo_lot.h"
#include "game/scenes/weather_look.h"

using namespace engine;

int main(int argc, char** argv) {
    CLI::App app{"Draws the demo parking lot"};
    bool headless = false;
    int frames = 120;
    int quality = 2;
    std::string weather_name = "normal";
    std::string screenshot;
    std::string size = "1280x720";
    app.add_flag("--headless", headless, "No window, nothing drawn");
    app.add_option("--frames", frames, "Frames to run");
    app.add_option("--weather", weather_name, "normal, night, rain or hail");
    app.add_option("--screenshot", screenshot, "PNG written after the last frame");
    app.add_option("--quality", quality, "Quality level 0..3");
    app.add_option("--size", size, "Window size WxH");
    CLI11_PARSE(app, argc, argv);

    const std::map<std::string, game::Weather> weathers = {{"normal", game::Weather::Normal},
                                                             {"night", game::Weather::Night},
                                                             {"rain", game::Weather::Rain},
                                                             {"hail", game::Weather::Hail}};
    if (weathers.count(weather_name) == 0) {
        std::fprintf(stderr, "unknown weather \"%s\"\n", weather_name.c_str());
        return 2;
    }
    platform::PlatformDef def;
    def.window.title = "Parking lot";
    def.window.headless = headless;
    def.window.vsync = false;
    def.quality_level = quality;
    std::sscanf(size.c_str(), "%dx%d", &def.window.size_px.x, &def.window.size_px.y);

    // Init
    platform::Platform platform(def);
    demo::DemoLot lot(platform.GetRenderer(), {game::LookFor(weathers.at(weather_name)), 1, 7});
    render::FrameDesc frame;
    std::vector<platform::Event> events;

    // Loop: a fixed 1/60 s clock so every run draws the same pictures.
    bool running = true;
    for (int i = 0; i < frames && running; ++i) {
        events.clear();
        platform.PollEvents(events);
        for (const platform::Event& event : events) {
            running = running && !std::holds_alternative<platform::QuitEvent>(event);
        }
        const float time_s = static_cast<float>(i) / 60.0f;
        lot.Fill(frame, time_s);
        frame.ui.Clear();
        lot.AddHud(frame.ui, platform.RenderResolution(), time_s);
        platform.GetRenderer().Render(frame);
        platform.Present();
    }

    const render::RenderStats& stats = platform.GetRenderer().Stats();
    log::Info("example", std::to_string(stats.draw_calls) + " draw calls, " + std::to_string(stats.triangles) +
                             " triangles, " + std::to_string(stats.particles) + " particles, " +
                             std::to_string(stats.cpu_ms) + " ms CPU in the last frame");
    // De-init happens as the platform goes out of scope; the screenshot is taken first.
    if (!screenshot.empty() && !platform.SaveScreenshot(screenshot)) {
        return platform.IsHeadless() ? 0 : 1;
    }
    return 0;
}
