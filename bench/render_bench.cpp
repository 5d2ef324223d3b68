// Frame rate of a busy level: two demo lots side by side (several hundred draw items, cars with
// wheels and lights, a gas station, lamps), six local lights and rain, drawn at 1280x720 and
// shown in a window, against the 60 fps the game aims for. A second line compares the busy frame
// with a near-empty frame (sky, ground, one box) measured in the same run, which shows how much
// of the frame time is the scene rather than fixed per-frame cost.
//
// Runs on whatever GL the machine has; on CI that is software GL, so start it under
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/render_bench
// Without a usable GL window it reports that and writes no summary line.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/bench_summary.h"
#include "engine/platform/platform.h"
#include "engine/render/mesh_builders.h"
#include "examples/support/demo_lot.h"
#include "game/scenes/weather_look.h"

namespace {

namespace platform = engine::platform;
namespace render = engine::render;

constexpr int kLights = 6;

struct Scene {
    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<demo::DemoLot> lot;
    render::FrameDesc busy;
    render::FrameDesc empty;
    bench::Samples busy_us;
    bench::Samples empty_us;
    int busy_draw_calls = 0;
};

Scene& TheScene() {
    static Scene scene = [] {
        Scene s;
        platform::PlatformDef def;
        def.window.title = "render bench";
        def.window.size_px = {1280, 720};
        def.window.vsync = false;
        def.quality_level = 2;
        s.platform = std::make_unique<platform::Platform>(def);
        render::Renderer& renderer = s.platform->GetRenderer();
        s.lot = std::make_unique<demo::DemoLot>(renderer,
                                                demo::DemoLotDef{game::LookFor(game::Weather::Rain), 2, 7});
        s.lot->Fill(s.busy, 0.0f);
        // A camera high enough to take in both lots.
        s.busy.camera.position = {38.0f, 34.0f, -44.0f};
        s.busy.camera.rotation = render::LookRotation(s.busy.camera.position, {38.0f, 0.0f, 4.0f});
        s.busy.lighting.lights.resize(std::min<std::size_t>(s.busy.lighting.lights.size(), kLights));
        s.lot->AddHud(s.busy.ui, s.platform->RenderResolution(), 0.0f);

        s.empty.camera = s.busy.camera;
        s.empty.sky = s.busy.sky;
        const render::MeshId box = renderer.UploadMesh(render::MakeBox(glm::vec3(2.0f)));
        const render::MeshId ground = renderer.UploadMesh(render::MakePlane({200.0f, 200.0f}));
        s.empty.items.push_back({ground, {}, glm::mat4(1.0f), false});
        s.empty.items.push_back({box, {}, glm::translate(glm::mat4(1.0f), {38.0f, 1.0f, 4.0f}), true});
        return s;
    }();
    return scene;
}

// One whole frame: describe, render, show, and wait for the GPU so its work is counted.
void DrawFrame(Scene& s, render::FrameDesc& frame, float time_s) {
    frame.particles.time_s = time_s;
    s.platform->GetRenderer().Render(frame);
    s.platform->Present();
    s.platform->GetRenderer().Finish();
}

void BM_BusyLevelFrame(benchmark::State& state) {
    Scene& s = TheScene();
    if (s.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    float t = 0.0f;
    for (auto _ : state) {
        s.busy_us.Add(bench::TimeUs([&] { DrawFrame(s, s.busy, t); }));
        t += 1.0f / 60.0f;
    }
    s.busy_draw_calls = s.platform->GetRenderer().Stats().draw_calls;
    state.counters["draw_calls"] = s.busy_draw_calls;
    state.counters["items"] = static_cast<double>(s.busy.items.size());
    state.counters["particles"] = s.platform->GetRenderer().Stats().particles;
}
BENCHMARK(BM_BusyLevelFrame)->Iterations(150)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NearEmptyFrame(benchmark::State& state) {
    Scene& s = TheScene();
    if (s.platform->IsHeadless()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    for (auto _ : state) {
        s.empty_us.Add(bench::TimeUs([&] { DrawFrame(s, s.empty, 0.0f); }));
    }
}
BENCHMARK(BM_NearEmptyFrame)->Iterations(150)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Scene& s = TheScene();
    if (!s.busy_us.empty() && !s.empty_us.empty()) {
        const double busy_ms = s.busy_us.MedianUs() / 1000.0;
        const double empty_ms = s.empty_us.MedianUs() / 1000.0;
        bench::WriteSummaryLine("busy level frame rate", 1000.0 / busy_ms, "fps", "60 fps target", 60.0, "fps");
        bench::WriteSummaryLine("busy level frame time", busy_ms, "ms", "near-empty frame time", empty_ms, "ms");
        std::printf("busy level: %zu items, %d draw calls, %zu lights, rain\n", s.busy.items.size(), s.busy_draw_calls,
                    s.busy.lighting.lights.size());
    } else {
        std::printf("render bench: no GL window, nothing measured\n");
    }
    s.lot.reset();
    s.platform.reset();
    benchmark::Shutdown();
    return 0;
}
