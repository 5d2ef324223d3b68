// A whole level played headless by the autopilot (scene, game logic, physics, triggers), measured
// as simulated game seconds per wall second, beside the same level's physics world stepped alone
// for as many steps: what the game's own logic adds to the physics.

#include <benchmark/benchmark.h>

#include "bench/bench_summary.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"
#include "game/content_paths.h"
#include "game/tools/game_systems.h"
#include "game/tools/level_runner.h"

namespace {

const game::PlayRequest kLevel{game::LevelListKind::Medium, 2};

const game::GameContent& Content() {
    static const game::GameContent content = game::LoadGameContent(game::DefaultContentDir());
    return content;
}

struct LevelRun {
    double gameSeconds = 0;
    double wallUs = 0;
    int steps = 0;
    bool completed = false;
};

std::unique_ptr<engine::Engine> StartLevel() {
    auto engine = game::MakeHeadlessGame(Content(), {});
    engine->LoadSceneNow("Start");
    game::PrepareLevelStart(*engine, kLevel);
    engine->LoadScene(game::SceneFor(kLevel.list));
    return engine;
}

LevelRun PlayLevel() {
    LevelRun run;
    run.wallUs = bench::TimeUs([&] {
        auto engine = StartLevel();
        game::LevelRunner runner(*engine, kLevel, {});
        const double start = engine->time().time();
        while (!runner.done() && run.steps < 30000) {
            engine->Frame(engine->time().fixedDeltaTime());
            runner.AfterFrame();
            ++run.steps;
        }
        run.gameSeconds = engine->time().time() - start;
        run.completed = runner.exitCode() == 0;
    });
    return run;
}

bench::Samples gameSpeed, bareSpeed;

void BM_LevelPlayedByAutopilot(benchmark::State& state) {
    for (auto _ : state) {
        const LevelRun run = PlayLevel();
        if (!run.completed) state.SkipWithError("the autopilot did not complete the level");
        gameSpeed.Add(run.gameSeconds / (run.wallUs * 1e-6));
        state.counters["x_real_time"] = run.gameSeconds / (run.wallUs * 1e-6);
    }
}
BENCHMARK(BM_LevelPlayedByAutopilot)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BarePhysicsOfTheLevel(benchmark::State& state) {
    // The same bodies: the level's world as the game built it, stepped alone for the same number of steps.
    auto engine = StartLevel();
    for (int i = 0; i < 3; ++i) engine->Frame(engine->time().fixedDeltaTime());
    auto& world = engine->system<engine::physics::PhysicsSystem>()->world();
    const float dt = engine->time().fixedDeltaTime();
    const int steps = 1500;
    for (auto _ : state) {
        const double us = bench::TimeUs([&] {
            for (int i = 0; i < steps; ++i) world.Step(dt);
        });
        bareSpeed.Add(steps * dt / (us * 1e-6));
    }
}
BENCHMARK(BM_BarePhysicsOfTheLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    engine::log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::WriteSummaryLine("level played by the autopilot", gameSpeed.MedianUs(), "x real time",
                            "bare physics of the level", bareSpeed.MedianUs(), "x real time");
    return 0;
}
