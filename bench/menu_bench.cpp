// The menu as a player meets it, in a 1280x720 GL window: the frame rate of the car screen with
// its showroom car turning, drawn as fast as the machine goes, and the CPU share of the main menu
// sitting idle (its animations over) at the game's own pace beside that of the car screen at the
// same pace. The frame rate's baseline is the window's ceiling: the last picture presented again,
// nothing drawn. (Start-up time and memory at the menu are measured on the real game, in
// idle_bench.) The goals: 60 frames a second or more on the car screen, an idle main menu within
// 10 % of one core.
//
// Needs a GL window; on CI that is software GL:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/menu_bench

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bench_summary.h"
#include "bench/cpu_share.h"
#include "engine/core/engine.h"
#include "engine/core/run_loop.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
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

constexpr double kFps = 60;
constexpr double kIdleSeconds = 3;

// The menu scene wired as the game wires it (no sound, no adverts), in a shown window.
struct WindowedMenu {
    std::unique_ptr<engine::platform::Platform> platform;
    engine::input::InputState input;
    game::GameContent content = game::LoadGameContent(game::DefaultContentDir());
    std::unique_ptr<engine::Engine> engine;

    WindowedMenu() {
        engine::platform::PlatformDef def;
        def.window.title = "menu bench";
        def.window.size_px = {1280, 720};
        def.window.vsync = false;
        platform = std::make_unique<engine::platform::Platform>(def);
        engine::EngineDef edef;
        edef.time.fixedDeltaTime = 0.0334f;
        engine = std::make_unique<engine::Engine>(edef);
        auto& device = engine->AddSystem(
            std::make_unique<engine::platform::PlatformSystem>(*platform, input, nullptr));
        engine::ui::UiSystem& ui = game::AddSimulationSystems(*engine, &input);
        device.SetUiSystem(&ui);
        auto& renderer = engine->AddSystem(
            std::make_unique<engine::render::SceneRenderSystem>(platform->GetRenderer(), &ui));
        engine->AddSystem(std::make_unique<engine::platform::PresentSystem>(*platform, &renderer));
        game::RegisterSceneAssets(renderer);
        game::AddMenuScene(*engine, content, {});
        engine->LoadSceneNow(game::kMainMenuScene);
    }

    void Show(game::UIScreens screen) {
        game::MainUIHandler::Instance(*engine)->TurnOnUI(screen);
        for (int i = 0; i < 30; ++i) engine->Frame(1.0 / kFps);  // pictures uploaded
    }

    // Runs frames until the screen's animations (a badge's entrance, say) are over: half a second
    // with nothing drawn anew. At most 10 s; a screen that never settles (a turning car) is left
    // as it is.
    void Settle() {
        auto& drawing = *engine->system<engine::render::SceneRenderSystem>();
        for (int frame = 0, still = 0; frame < 10 * kFps && still < kFps / 2; ++frame) {
            engine->Frame(1.0 / kFps);
            still = drawing.drewLastFrame() ? 0 : still + 1;
        }
    }

    // Share of one core over `seconds` of frames at the game's pace.
    double CpuShare(double seconds) {
        engine::RunOptions run;
        run.maxFramesPerSecond = platform->DisplayPacesFrames() ? 0 : kFps;
        run.maxFrames = static_cast<int64_t>(seconds * kFps);
        return bench::CpuShareOfRun(*engine, run);
    }
};

WindowedMenu& TheMenu() {
    static WindowedMenu menu;
    return menu;
}

double idleShare = 0, showroomShare = 0;
bench::Samples showroomFrameUs, presentUs;

// The floor of any frame in this window: the last picture shown again, nothing drawn.
void BM_PresentOnly(benchmark::State& state) {
    WindowedMenu& menu = TheMenu();
    if (menu.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    menu.Show(game::UIScreens::MAIN_MENU);
    for (auto _ : state) {
        const double us = bench::TimeUs([&] {
            menu.platform->Present();
            menu.platform->GetRenderer().Finish();
        });
        presentUs.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
}
BENCHMARK(BM_PresentOnly)->Iterations(240)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShowroomFrame(benchmark::State& state) {
    WindowedMenu& menu = TheMenu();
    if (menu.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    menu.Show(game::UIScreens::CharacterSelection);
    for (auto _ : state) {
        const double us = bench::TimeUs([&] {
            menu.engine->Frame(1.0 / kFps);
            menu.platform->GetRenderer().Finish();
        });
        showroomFrameUs.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
}
BENCHMARK(BM_ShowroomFrame)->Iterations(240)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MenuCpu(benchmark::State& state) {
    WindowedMenu& menu = TheMenu();
    if (menu.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        menu.Show(game::UIScreens::MAIN_MENU);
        menu.Settle();
        idleShare = menu.CpuShare(kIdleSeconds);
        menu.Show(game::UIScreens::CharacterSelection);
        showroomShare = menu.CpuShare(kIdleSeconds);
    }
    state.counters["idle_menu_core_share"] = idleShare;
    state.counters["showroom_core_share"] = showroomShare;
}
BENCHMARK(BM_MenuCpu)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    engine::log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!showroomFrameUs.empty() && !presentUs.empty()) {
        // Median frames as rates: the car screen drawn anew each frame, beside the window's own
        // ceiling (a kept picture presented again).
        bench::WriteSummaryLine("car screen frames per second (showroom car, 1280x720)",
                                1e6 / showroomFrameUs.MedianUs(), "fps",
                                "kept picture presented again", 1e6 / presentUs.MedianUs(), "fps");
    }
    if (showroomShare > 0) {
        bench::WriteSummaryLine("idle main menu CPU", idleShare * 100, "% of a core",
                                "car screen CPU at the same pace", showroomShare * 100,
                                "% of a core");
    }
    return 0;
}
