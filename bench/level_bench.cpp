// A whole level played headless by the autopilot (scene, game logic, physics, triggers), measured
// as simulated game seconds per wall second, beside the same level's physics world stepped alone
// the same way: the bodies the game built, the car given the controls the game gave it step by
// step, the traffic moved to the poses it had — what the game's own logic adds to the physics.

#include <benchmark/benchmark.h>

#include "bench/bench_summary.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"
#include "game/content_paths.h"
#include "game/tools/game_systems.h"
#include "game/tools/level_runner.h"
#include "packages/traffic/traffic_driver.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle.h"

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

// Per fixed step of the played level: the car's controls and every traffic car's pose.
struct StepRecord {
    pkg::vehicle::VehicleControls controls;
    std::vector<engine::physics::Pose> traffic;
};
std::vector<StepRecord> recorded;

std::unique_ptr<engine::Engine> StartLevel() {
    auto engine = game::MakeHeadlessGame(Content(), {});
    engine->LoadSceneNow("Start");
    game::PrepareLevelStart(*engine, kLevel);
    engine->LoadScene(game::SceneFor(kLevel.list));
    return engine;
}

// One play of the level, recording what the physics was given (outside the timed run).
void RecordLevel() {
    auto engine = StartLevel();
    game::LevelRunner runner(*engine, kLevel, {});
    recorded.clear();
    for (int steps = 0; !runner.done() && steps < 30000; ++steps) {
        engine->Frame(engine->time().fixedDeltaTime());
        runner.AfterFrame();
        StepRecord r;
        if (auto* car = engine->FindObjectOfType<pkg::vehicle::CarController>()) r.controls = car->lastControls();
        for (auto* t : engine->FindObjectsOfType<pkg::traffic::TrafficDriver>())
            if (t->car()) r.traffic.push_back(t->car()->Pose());
        recorded.push_back(std::move(r));
    }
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
        (void)start;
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
    if (recorded.empty()) RecordLevel();
    for (auto _ : state) {
        // The same bodies: the level's world as the game built it, then stepped alone.
        auto engine = StartLevel();
        for (int i = 0; i < 3; ++i) engine->Frame(engine->time().fixedDeltaTime());  // load, then activate the level
        auto& world = engine->system<engine::physics::PhysicsSystem>()->world();
        auto* car = engine->FindObjectOfType<pkg::vehicle::CarController>();
        std::vector<engine::physics::BodyId> traffic;
        for (auto* t : engine->FindObjectsOfType<pkg::traffic::TrafficDriver>())
            if (t->car()) traffic.push_back(t->car()->Body());
        if (!car || !car->vehicle()) {
            state.SkipWithError("the level has no car");
            return;
        }
        const float dt = engine->time().fixedDeltaTime();
        const double us = bench::TimeUs([&] {
            for (const StepRecord& r : recorded) {
                car->vehicle()->FixedStep(dt, r.controls);
                for (size_t i = 0; i < traffic.size() && i < r.traffic.size(); ++i) world.MoveKinematic(traffic[i], r.traffic[i]);
                world.Step(dt);
            }
        });
        bareSpeed.Add(static_cast<double>(recorded.size()) * dt / (us * 1e-6));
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
