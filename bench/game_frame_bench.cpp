// The whole game frame on a busy level: the real platform (a hidden 1280x720 GL window, vsync off),
// the systems wired as the game wires them, and the autopilot driving the level. Every frame is
// drawn and presented and counts 1/60 s of game time, as it would at the 60 fps the game aims for,
// so each run simulates the same drive. Reports the frame rate and the median milliseconds a frame
// spends in game logic, physics and drawing (Engine::lastFrameStats) against the 16.7 ms budget.
//
// The level: multi:9 by default, the multi-level garage with the most draw items of the hard and
// multi-level lists (about 880 items, 30 lamps and lights). Another can be named on the command
// line: game_frame_bench hard:8 (a night level with traffic). --frames=N measures N frames instead of
// 300 (a quick sweep over every level), --screenshot=FILE.png keeps the last frame: the drive is
// the same every run, so two builds' pictures can be compared pixel for pixel.
// Needs a GL window; on CI that is software GL:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/game_frame_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "bench/bench_summary.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/content_paths.h"
#include "game/gameplay/link_opener.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/scenes/scene_assets.h"
#include "game/scenes/scene_style.h"
#include "game/tools/game_systems.h"
#include "game/tools/level_runner.h"
#include "game/tools/play_request.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kBudgetMs = 1000.0 / 60;
constexpr int kWarmUpFrames = 90;  // the level loads, Starts run, text and meshes get cached
constexpr int kMeasuredFrames = 300;

game::PlayRequest level{game::LevelListKind::Multi, 9};
int measuredFrames = kMeasuredFrames;
std::string screenshotPath;

struct Game {
    game::GameContent content = game::LoadGameContent(game::DefaultContentDir());
    std::unique_ptr<engine::platform::Platform> platform;
    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;
    engine::render::SceneRenderSystem* renderer = nullptr;
    std::optional<game::LevelRunner> runner;

    bench::Samples frameUs, logicUs, physicsUs, drawUs, renderCpuUs;
    bench::Samples shadowedUs, unshadowedUs;  // pairs of frames of the drive, the second without shadows
    // Shadow casters drawn from the sun each frame, and all those the depth map holds (the drawn
    // ones and the still ones it kept from an earlier frame).
    bench::Samples castersDrawn, castersHeld;
    double unshadowedSeconds = 0;
    double measuredSeconds = 0;
    int frames = 0;

    Game() {
        engine::platform::PlatformDef pdef;
        pdef.window.title = "game frame bench";
        pdef.window.size_px = {1280, 720};
        pdef.window.vsync = false;
        pdef.window.resizable = false;
        platform = std::make_unique<engine::platform::Platform>(pdef);

        engine::EngineDef edef;
        edef.time.fixedDeltaTime = 0.0334f;
        engine = std::make_unique<engine::Engine>(edef);
        engine::Engine& e = *engine;
        auto& device = e.AddSystem(std::make_unique<engine::platform::PlatformSystem>(*platform, input, nullptr));
        device.SetUiSystem(&game::AddSimulationSystems(e, &input));
        e.AddSystem(std::make_unique<engine::audio::AudioEngineSystem>());
        engine::platform::Platform* p = platform.get();
        e.AddSystem(std::make_unique<game::LinkOpener>([p](const std::string& url) { return p->OpenLink(url); }));
        renderer = &e.AddSystem(
            std::make_unique<engine::render::SceneRenderSystem>(platform->GetRenderer(), e.system<engine::ui::UiSystem>()));
        e.AddSystem(std::make_unique<engine::platform::PresentSystem>(*platform));
        game::RegisterSceneAssets(*renderer);
        game::GameplaySceneOptions options;
        options.keyboard = &input;
        game::AddGameplayScenes(e, content, options);

        game::OpenProgressStore(e, content.tables);
        game::PrepareLevelStart(e, level);
        e.LoadScene(game::SceneFor(level.list));
        game::LevelRunnerOptions ro;
        ro.autopilot = true;
        runner.emplace(e, level, ro);
    }

    void Frame() {
        engine->Frame(kFrameSeconds);
        runner->AfterFrame();
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_BusyLevelGameFrame(benchmark::State& state) {
    Game& g = TheGame();
    if (g.platform->IsHeadless() || g.platform->GetRenderer().IsNull()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    for (int i = 0; i < kWarmUpFrames; ++i) g.Frame();
    engine::render::Renderer& renderer = g.platform->GetRenderer();
    const engine::render::RenderQuality quality = renderer.Quality();
    engine::render::RenderQuality unshadowed = quality;
    unshadowed.shadows = false;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const double us = bench::TimeUs([&] { g.Frame(); });
        g.frameUs.Add(us);
        // Two frames one after the other show nearly the same picture: after every third frame
        // one more is drawn without shadows, and the pair's times are kept apart. The drive stays
        // the same every run; the headline figures leave the extra frames out.
        if (quality.shadows && g.frames % 3 == 0) {
            renderer.Apply(unshadowed);
            const double without_us = bench::TimeUs([&] { g.Frame(); });
            renderer.Apply(quality);
            g.shadowedUs.Add(us);
            g.unshadowedUs.Add(without_us);
            g.unshadowedSeconds += without_us / 1e6;
        }
        const engine::render::RenderStats& drawn = renderer.Stats();
        if (quality.shadows && g.frames % 3 != 0) {  // the frame drawn last had shadows
            g.castersDrawn.Add(drawn.shadow_casters);
            g.castersHeld.Add(drawn.shadow_casters + drawn.shadow_casters_kept);
        }
        const engine::FrameStats& s = g.engine->lastFrameStats();
        g.logicUs.Add(s.gameLogicMs() * 1000);
        g.physicsUs.Add(s.physicsMs * 1000);
        g.drawUs.Add(s.renderMs * 1000);
        g.renderCpuUs.Add(g.platform->GetRenderer().Stats().cpu_ms * 1000);
        ++g.frames;
    }
    g.measuredSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - g.unshadowedSeconds;
    const engine::render::RenderStats& rs = g.platform->GetRenderer().Stats();
    state.counters["items"] = static_cast<double>(g.renderer->lastFrame().items.size());
    state.counters["draw_calls"] = rs.draw_calls;
    state.counters["shadow_casters"] = rs.shadow_casters;
    state.counters["shadow_casters_kept"] = rs.shadow_casters_kept;
    state.counters["triangles"] = rs.triangles;
    state.counters["render_cpu_ms"] = g.renderCpuUs.MedianUs() / 1000;
    state.counters["lights"] = static_cast<double>(g.renderer->lastFrame().lighting.lights.size());
    state.counters["batched"] = g.renderer->staticBatches().batchedItemCount();
}

// Arguments after Google Benchmark's own: [list:index] [--frames=N] [--screenshot=FILE.png].
bool ParseArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string why;
        if (arg.rfind("--frames=", 0) == 0) {
            measuredFrames = std::max(1, std::atoi(arg.c_str() + 9));
        } else if (arg.rfind("--screenshot=", 0) == 0) {
            screenshotPath = arg.substr(13);
        } else if (auto request = game::ParsePlayRequest(arg, &why)) {
            level = *request;
        } else {
            std::fprintf(stderr, "game_frame_bench: %s: %s\n", arg.c_str(), why.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    engine::log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (!ParseArguments(argc, argv)) return 2;
    benchmark::RegisterBenchmark("BM_BusyLevelGameFrame", BM_BusyLevelGameFrame)
        ->Iterations(measuredFrames)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    Game& g = TheGame();
    if (!g.frameUs.empty()) {
        const double fps = 1000.0 / (g.frameUs.MedianUs() / 1000.0);
        bench::WriteSummaryLine("busy level frame rate", fps, "fps", "60 fps target", 60.0, "fps");
        if (!g.unshadowedUs.empty()) {
            // The sun's depth map and its lookups: the same frames drawn with shadows and without.
            bench::WriteSummaryLine("busy level frame with shadows", g.shadowedUs.MedianUs() / 1000, "ms",
                                    "same frames without shadows", g.unshadowedUs.MedianUs() / 1000, "ms");
        }
        if (!g.castersHeld.empty() && g.castersHeld.MedianUs() > 0) {
            // The still casters are drawn from the sun only when they or the map's place change.
            bench::WriteSummaryLine("shadow casters drawn per frame", g.castersDrawn.MedianUs(), "casters",
                                    "casters the depth map holds", g.castersHeld.MedianUs(), "casters");
        }
        // Microseconds: game logic and physics take a small fraction of a millisecond per frame.
        bench::WriteSummaryLine("game logic per frame", g.logicUs.MedianUs(), "us", "frame budget at 60 fps",
                                kBudgetMs * 1000, "us");
        bench::WriteSummaryLine("physics per frame", g.physicsUs.MedianUs(), "us", "frame budget at 60 fps",
                                kBudgetMs * 1000, "us");
        bench::WriteSummaryLine("drawing per frame", g.drawUs.MedianUs() / 1000, "ms", "frame budget at 60 fps",
                                kBudgetMs, "ms");
        // The renderer's own CPU time (on software GL it includes vertex shading); the rest of
        // drawing is waiting for pixels to be filled and the picture shown.
        bench::WriteSummaryLine("renderer CPU per frame", g.renderCpuUs.MedianUs() / 1000, "ms", "drawing per frame",
                                g.drawUs.MedianUs() / 1000, "ms");
        const engine::render::RenderStats& rs = g.platform->GetRenderer().Stats();
        std::printf("%s:%d: %zu items, %d draw calls, %d triangles, %zu lights; %d frames in %.2f s (mean %.1f fps)\n",
                    std::string(game::ToString(level.list)).c_str(), level.index,
                    g.renderer->lastFrame().items.size(), rs.draw_calls, rs.triangles,
                    g.renderer->lastFrame().lighting.lights.size(), g.frames, g.measuredSeconds,
                    g.measuredSeconds > 0 ? g.frames / g.measuredSeconds : 0.0);
        if (!screenshotPath.empty() && !g.platform->SaveScreenshot(screenshotPath)) return 1;
    } else {
        std::printf("game frame bench: no GL window, nothing measured\n");
    }
    g.runner.reset();
    g.engine->Shutdown();
    g.engine.reset();
    g.platform.reset();
    benchmark::Shutdown();
    return 0;
}
