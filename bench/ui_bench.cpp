// Cost of a menu screen: a 200-item scroll grid (a rounded button with a number on each, inside a
// clipping viewport that scrolls a little every frame, with one item focused) drawn over a scene,
// against the same frame with the UI switched off, measured in the same run. Both run the whole
// engine frame (layout, input, drawing, present) through the scene renderer into a hidden
// 1280x720 GL window, waiting for the GPU each frame. The goal: the grid adds at most 2 ms.
//
// Needs a GL window; on CI that is software GL:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/ui_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_summary.h"
#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/ui_screen.h"
#include "engine/ui/ui_system.h"

namespace {

namespace ui = engine::ui;

constexpr int kItems = 200;
constexpr int kWarmUpFrames = 120;  // every label's text texture gets made once

struct Bench {
    std::unique_ptr<engine::platform::Platform> platform;
    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;
    ui::UiSystem* ui = nullptr;
    engine::GameObject* canvas = nullptr;
    ui::ScrollArea* grid = nullptr;
    bench::Samples grid_us;
    bench::Samples bare_us;
    int ui_drawn = 0;
    int frame = 0;
};

void BuildGrid(engine::Scene& scene, Bench& b) {
    engine::GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<engine::Camera>();
    camera.transform().localPosition = {0, 2, -6};

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::UiRect>();
    canvas.AddComponent<ui::Screen>();
    b.canvas = &canvas;
    engine::GameObject& viewport = canvas.CreateChild("Grid");
    viewport.AddComponent<ui::UiRect>().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 560});
    viewport.AddComponent<ui::Image>().color = {0.03f, 0.05f, 0.09f, 0.85f};
    b.grid = &viewport.AddComponent<ui::ScrollArea>();
    engine::GameObject& content = viewport.CreateChild("Content");
    content.AddComponent<ui::UiRect>();
    ui::GridLayout& layout = content.AddComponent<ui::GridLayout>();
    layout.cellSize = {172, 108};
    for (int i = 0; i < kItems; ++i) {
        engine::GameObject& cell = content.CreateChild("Item" + std::to_string(i));
        ui::Image& image = cell.AddComponent<ui::Image>();
        image.color = {0.16f, 0.42f, 0.78f, 1.0f};
        image.cornerRadius = 14;
        cell.AddComponent<ui::Button>();
        ui::Text& label = cell.AddComponent<ui::Text>();
        label.text = std::to_string(i + 1);
        label.fontSize = 36;
        label.bold = true;
    }
}

Bench& TheBench() {
    static Bench b = [] {
        Bench s;
        engine::platform::PlatformDef def;
        def.window.title = "ui bench";
        def.window.size_px = {1280, 720};
        def.window.hidden = true;
        def.window.vsync = false;
        def.render_resolution = def.window.size_px;
        s.platform = std::make_unique<engine::platform::Platform>(def);
        s.engine = std::make_unique<engine::Engine>();
        auto& device = s.engine->AddSystem(
            std::make_unique<engine::platform::PlatformSystem>(*s.platform, s.input, nullptr));
        s.ui = &s.engine->AddSystem(std::make_unique<ui::UiSystem>(&s.input));
        device.SetUiSystem(s.ui);
        s.engine->AddSystem(
            std::make_unique<engine::render::SceneRenderSystem>(s.platform->GetRenderer(), s.ui));
        s.engine->AddSystem(std::make_unique<engine::platform::PresentSystem>(*s.platform));
        return s;
    }();
    return b;
}

void Setup(Bench& b) {
    b.engine->AddSceneToBuild("Menu", [&b](engine::Scene& scene) { BuildGrid(scene, b); });
    b.engine->LoadSceneNow("Menu");
    b.ui->SetFocus(*b.engine, b.canvas->GetComponentsInChildren<ui::Button>()[7]);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        b.grid->SetOffset({0, static_cast<float>(i * 12)});
        b.engine->Frame(1.0 / 60);
    }
}

// One frame of the menu, scrolling through the whole grid and back, GPU work included.
double Frame(Bench& b) {
    const float sweep = b.grid->maxOffset().y;
    const int period = 240;
    const int phase = b.frame++ % period;
    const float t = static_cast<float>(phase < period / 2 ? phase : period - phase) / (period / 2);
    b.grid->SetOffset({0, t * sweep});
    return bench::TimeUs([&] {
        b.engine->Frame(1.0 / 60);
        b.platform->GetRenderer().Finish();
    });
}

void BM_ScrollGridFrame(benchmark::State& state) {
    Bench& b = TheBench();
    if (b.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    b.canvas->SetActive(true);
    for (auto _ : state) b.grid_us.Add(Frame(b));
    b.ui_drawn = b.platform->GetRenderer().Stats().ui_drawn;
    state.counters["ui_drawn"] = b.ui_drawn;
}
BENCHMARK(BM_ScrollGridFrame)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NoUiFrame(benchmark::State& state) {
    Bench& b = TheBench();
    if (b.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    b.canvas->SetActive(false);
    for (auto _ : state) b.bare_us.Add(Frame(b));
}
BENCHMARK(BM_NoUiFrame)->Iterations(240)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    Bench& b = TheBench();
    if (!b.platform->IsHeadless()) Setup(b);
    benchmark::RunSpecifiedBenchmarks();
    if (!b.grid_us.empty() && !b.bare_us.empty()) {
        const double grid_ms = b.grid_us.MedianUs() / 1000.0;
        const double bare_ms = b.bare_us.MedianUs() / 1000.0;
        bench::WriteSummaryLine("200-item scroll grid frame", grid_ms, "ms",
                                "same frame without UI", bare_ms, "ms");
        std::printf(
            "scroll grid: %d items, %d UI commands drawn in the last frame, %.2f ms added (goal <= "
            "2 ms)\n",
            kItems, b.ui_drawn, grid_ms - bare_ms);
    } else {
        std::printf("ui bench: no GL window, nothing measured\n");
    }
    b.engine.reset();
    b.platform.reset();
    benchmark::Shutdown();
    return 0;
}
