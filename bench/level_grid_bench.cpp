// The first showing of the easy level grid, when its grid component builds one card per level
// from the template (copies, texts, pictures, stars), against a later showing of the same grid,
// which only refreshes the cards from the records. Each is timed from the screen switch through
// one whole engine frame (layout, drawing, present) in a hidden 1280x720 GL window, waiting for
// the GPU; the screen switch's share (the build or the refresh) is reported too, since the frame
// itself is most of either figure under software GL. Every first showing is in a menu scene loaded
// afresh (untimed); the level pictures are read and uploaded once per run, in the warm-up. The
// goal: a first showing within 33 ms (two frames at 60 Hz).
//
// Needs a GL window; on CI that is software GL:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/level_grid_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/bench_summary.h"
#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/content_paths.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/menus/main_ui_handler.h"
#include "game/scenes/game_content.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/scene_assets.h"
#include "game/tools/game_systems.h"

namespace {

struct Bench {
    std::unique_ptr<engine::platform::Platform> platform;
    engine::input::InputState input;
    game::GameContent content;
    std::unique_ptr<engine::Engine> engine;
    engine::platform::PlatformSystem* device = nullptr;
    bench::Samples first_us;
    bench::Samples later_us;
    // The screen switch alone: the grid's build (first) or refresh (later), without the frame.
    bench::Samples first_switch_us;
    bench::Samples later_switch_us;
};

Bench& TheBench() {
    static Bench b = [] {
        Bench s;
        engine::platform::PlatformDef def;
        def.window.title = "level grid bench";
        def.window.size_px = {1280, 720};
        def.window.hidden = true;
        def.window.vsync = false;
        def.render_resolution = def.window.size_px;
        s.platform = std::make_unique<engine::platform::Platform>(def);
        s.content = game::LoadGameContent(game::DefaultContentDir());
        engine::EngineDef edef;
        edef.time.fixedDeltaTime = 0.0334f;
        s.engine = std::make_unique<engine::Engine>(edef);
        auto& device = s.engine->AddSystem(
            std::make_unique<engine::platform::PlatformSystem>(*s.platform, s.input, nullptr));
        engine::ui::UiSystem& ui = game::AddSimulationSystems(*s.engine, &s.input);
        device.SetUiSystem(&ui);
        auto& renderer = s.engine->AddSystem(
            std::make_unique<engine::render::SceneRenderSystem>(s.platform->GetRenderer(), &ui));
        s.engine->AddSystem(
            std::make_unique<engine::platform::PresentSystem>(*s.platform, &renderer));
        game::RegisterSceneAssets(renderer);
        game::AddStartupScenes(*s.engine, s.content, {.skipIntro = true});
        game::AddMenuScene(*s.engine, s.content, {});
        return s;
    }();
    return b;
}

game::MainUIHandler& Menu(Bench& b) {
    return *game::MainUIHandler::Instance(*b.engine);
}

// The whole showing; `switch_us` gets the screen switch's share of it.
double ShowGrid(Bench& b, double* switch_us = nullptr) {
    return bench::TimeUs([&] {
        const double us =
            bench::TimeUs([&] { Menu(b).TurnOnUI(game::UIScreens::LEVEL_SELECTION); });
        if (switch_us) *switch_us = us;
        b.engine->Frame(1.0 / 60);
        b.platform->GetRenderer().Finish();
    });
}

void FreshMenu(Bench& b) {
    b.engine->LoadSceneNow(game::kMainMenuScene);
    Menu(b).TurnOnUI(game::UIScreens::MODE_SELECTION);
    for (int i = 0; i < 3; ++i) b.engine->Frame(1.0 / 60);
}

void BM_FirstShowing(benchmark::State& state) {
    Bench& b = TheBench();
    if (b.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        FreshMenu(b);
        state.ResumeTiming();
        double switch_us = 0;
        const double us = ShowGrid(b, &switch_us);
        b.first_us.Add(us);
        b.first_switch_us.Add(switch_us);
        state.SetIterationTime(us * 1e-6);
    }
}
BENCHMARK(BM_FirstShowing)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaterShowing(benchmark::State& state) {
    Bench& b = TheBench();
    if (b.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    FreshMenu(b);
    ShowGrid(b);
    for (auto _ : state) {
        state.PauseTiming();
        Menu(b).TurnOnUI(game::UIScreens::MODE_SELECTION);
        b.engine->Frame(1.0 / 60);
        state.ResumeTiming();
        double switch_us = 0;
        const double us = ShowGrid(b, &switch_us);
        b.later_us.Add(us);
        b.later_switch_us.Add(switch_us);
        state.SetIterationTime(us * 1e-6);
    }
}
BENCHMARK(BM_LaterShowing)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    Bench& b = TheBench();
    double cold_ms = 0;
    if (!b.platform->IsHeadless()) {
        b.engine->LoadSceneNow(game::kStartupScene);
        // Warm-up: the pictures read and every card text made once, as a player's first look
        // in a run makes them.
        FreshMenu(b);
        cold_ms = ShowGrid(b) / 1000.0;
    }
    benchmark::RunSpecifiedBenchmarks();
    if (!b.first_us.empty() && !b.later_us.empty()) {
        const double first_ms = b.first_us.MedianUs() / 1000.0;
        const double later_ms = b.later_us.MedianUs() / 1000.0;
        bench::WriteSummaryLine("easy grid first showing", first_ms, "ms", "later showing",
                                later_ms, "ms");
        bench::WriteSummaryLine("easy grid first showing, the switch alone (cards built)",
                                b.first_switch_us.MedianUs() / 1000.0, "ms",
                                "later showing, the switch alone (cards refreshed)",
                                b.later_switch_us.MedianUs() / 1000.0, "ms");
        std::printf(
            "easy grid: first showing %.2f ms (goal <= 33 ms), later showing %.2f ms; "
            "the run's very first, pictures read, %.2f ms\n",
            first_ms, later_ms, cold_ms);
    } else {
        std::printf("level grid bench: no GL window, nothing measured\n");
    }
    b.engine.reset();
    b.platform.reset();
    benchmark::Shutdown();
    return 0;
}
