// What a camera drawing into a picture costs: a whole frame (update, draw, present, GPU finished)
// of a yard of 150 props with a UI panel, with a 512x512 render-target camera looking at a car on
// a turntable, against the same frame with that camera switched off (the panel still drawn). The
// two alternate in shuffled repetitions so a change of machine load hits both alike.
// Needs a GL window; on CI that is software GL:
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/render_target_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "bench/bench_summary.h"
#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/core/render_texture.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/platform_system.h"
#include "engine/render/basic_meshes.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "packages/vehicle/car_model.h"

namespace {

using namespace engine;

// One key ties three places together: the turntable camera draws into it, the UI picture shows it,
// and Stage registers the texture under it. All three must use the same string.
constexpr char kView[] = "Bench/CarView";
constexpr double kFrameSeconds = 1.0 / 60;

// Turns its object by a fixed 0.6 degrees on each Update, ignoring elapsed time, so a full turn
// takes 600 frames. The step is multiplied on the left, which keeps the spin about the parent's Y
// axis.
class Turntable : public Component {
  public:
    void Update() override {
        transform().localRotation =
            glm::angleAxis(glm::radians(0.6f), glm::vec3(0, 1, 0)) * transform().localRotation;
    }
};

// Adds a child of parent, so at is relative to that parent: the same helper fills the yard at the
// origin and the showroom far from it. The size goes to the renderer, not to the transform's
// scale.
void Mesh(GameObject& parent, const char* mesh, glm::vec3 size, glm::vec3 at, glm::vec3 colour) {
    GameObject& o = parent.CreateChild("Mesh");
    o.transform().localPosition = at;
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = mesh;
    r.size = size;
    r.OwnMaterial().color = glm::vec4(colour, 1.0f);
    r.castShadows = true;
}

void BuildScene(Scene& scene) {
    GameObject& main = scene.CreateObject("Main Camera");
    main.AddComponent<Camera>();
    main.transform().localPosition = {0, 12, -20};
    main.transform().LookAt({0, 0, 10});
    GameObject& yard = scene.CreateObject("Yard");
    Mesh(yard, render::kPlaneMesh, {80, 0, 80}, {0, 0, 10}, {0.45f, 0.47f, 0.5f});
    for (int i = 0; i < 150; ++i) {
        // Fills a grid of 15 columns by 10 rows: x runs from -17.5 to 17.5 in steps of 2.5, z from
        // 0 to 27 in steps of 3. Prop 149, for example, has column 14 and row 9, so it stands at
        // (17.5, 0.5, 27).
        const glm::vec3 at{static_cast<float>(i % 15) * 2.5f - 17.5f, 0.5f,
                           static_cast<float>(i / 15) * 3.0f};
        // Each i divisible by 3 gives a cylinder, which makes 50 cylinders and 100 boxes. Red
        // climbs with i from 0.3 to about 0.9, so no two props share a colour.
        Mesh(yard, i % 3 ? render::kBoxMesh : render::kCylinderMesh, {1, 1, 1}, at,
             {0.3f + 0.004f * i, 0.5f, 0.6f});
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& lamp = yard.CreateChild("Lamp");
        lamp.transform().localPosition = {static_cast<float>(i) * 10 - 15, 5, 12};
        lamp.AddComponent<Light>().range = 14;
    }

    GameObject& room = scene.CreateObject("Showroom");
    // The yard's ground ends at x = 40 and the showroom floor starts at x = 285, so the two sets
    // never overlap.
    room.transform().localPosition = {300, 0, 0};
    Mesh(room, render::kPlaneMesh, {30, 0, 30}, {0, 0, 0}, {0.2f, 0.22f, 0.26f});
    GameObject& car = room.CreateChild("Car");
    car.AddComponent<Turntable>();
    pkg::vehicle::AddCarModel(
        car, 0, pkg::vehicle::DefaultCarLook(pkg::vehicle::MakeCarPaint({0.85f, 0.1f, 0.12f})));
    GameObject& view = room.CreateChild("Turntable Camera");
    view.AddComponent<Camera>().targetTexture = kView;
    view.transform().localPosition = {4.5f, 2.6f, -5.5f};
    // The position above is local to the room, but this target is in world space: x = 300 is the
    // room's own origin, where the car stands.
    view.transform().LookAt({300, 0.7f, 0});

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<ui::Canvas>();
    canvas.AddComponent<ui::UiRect>();
    GameObject& picture = canvas.CreateChild("Picture");
    picture.AddComponent<ui::UiRect>().Place({1, 0}, {1, 0}, {-30, 30}, {400, 400});
    picture.AddComponent<ui::Image>().sprite = kView;
}

// Holds what both benchmarks share. The engine's systems keep using the platform and its renderer,
// so the platform is declared first and is destroyed last.
struct Stage {
    std::unique_ptr<platform::Platform> platform;
    std::unique_ptr<Engine> engine;
    render::SceneRenderSystem* drawing = nullptr;
    GameObject* targetCamera = nullptr;
    bench::Samples with, without;

    Stage() {
        platform::PlatformDef def;
        def.window.title = "render target bench";
        def.window.size_px = {1280, 720};
        def.window.vsync = false;
        def.window.hidden = true;
        def.render_resolution = def.window.size_px;
        platform = std::make_unique<platform::Platform>(def);
        engine = std::make_unique<Engine>();
        auto& ui = engine->AddSystem(std::make_unique<ui::UiSystem>());
        drawing = &engine->AddSystem(
            std::make_unique<render::SceneRenderSystem>(platform->GetRenderer(), &ui));
        pkg::vehicle::RegisterCarModels(drawing->meshes());
        engine->AddSystem(std::make_unique<platform::PresentSystem>(*platform));
        // Registered before the scene loads, so the camera and the picture can find kView from the
        // first frame.
        engine->resources().Register(kView,
                                     std::make_shared<RenderTexture>(RenderTexture{{512, 512}}));
        engine->AddSceneToBuild("Yard", BuildScene);
        engine->LoadSceneNow("Yard");
        targetCamera = engine->Find("Showroom/Turntable Camera");
        for (int i = 0; i < 30; ++i)
            engine->Frame(kFrameSeconds);  // caches filled, batches settled
    }
    bool CanDraw() const { return !platform->IsHeadless() && !platform->GetRenderer().IsNull(); }
    // Finish sits inside the timed part; otherwise GPU work still queued from this frame could be
    // charged to the next sample.
    double FrameUs() {
        return bench::TimeUs([&] {
            engine->Frame(kFrameSeconds);
            platform->GetRenderer().Finish();
        });
    }
};

// Built on the first call, which sets up the window, the scene and the warm-up frames outside any
// timed loop.
Stage& TheStage() {
    static Stage stage;
    return stage;
}

// Sets the camera state itself on every call, because shuffled repetitions leave no fixed state
// behind. Samples pile up in Stage across repetitions, so the final medians cover all of them.
void Measure(benchmark::State& state, bool targetOn) {
    Stage& s = TheStage();
    if (!s.CanDraw()) {
        state.SkipWithError("no GL window: run under xvfb-run");
        return;
    }
    s.targetCamera->SetActive(targetOn);
    s.engine->Frame(kFrameSeconds);  // the switch settles
    for (auto _ : state) {
        const double us = s.FrameUs();
        (targetOn ? s.with : s.without).Add(us);
        // Manual timing expects seconds: 16000 us is reported as 0.016.
        state.SetIterationTime(us * 1e-6);
    }
    state.counters["target_views"] = static_cast<double>(s.drawing->targetViews().size());
    state.counters["draw_calls"] = s.platform->GetRenderer().Stats().draw_calls;
}

void BM_FrameWithTargetCamera(benchmark::State& state) {
    Measure(state, true);
}
void BM_FrameWithoutTargetCamera(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_FrameWithTargetCamera)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithoutTargetCamera)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    log::SetQuiet(true);
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Stage& s = TheStage();
    if (!s.with.empty() && !s.without.empty())
        bench::WriteSummaryLine("frame with a 512x512 render-target camera",
                                s.with.MedianUs() / 1000, "ms", "same frame without it",
                                s.without.MedianUs() / 1000, "ms");
    else
        std::printf("render target bench: no GL window, nothing measured\n");
    // The engine goes first, while the platform its systems refer to still exists. Stage itself is
    // static and outlives main, so both are released here rather than during static destruction.
    s.engine.reset();
    s.platform.reset();
    return 0;
}
