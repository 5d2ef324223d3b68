// A whole level played headless by the autopilot (scene, game logic, physics, triggers), measured
// as simulated game seconds per wall second, beside the same level's physics world stepped alone
// the same way: the bodies the game built, the car given the controls the game gave it step by
// step, the traffic moved to the poses it had — what the game's own logic adds to the physics.
//
// A play is timed as a player meets it: from the level's scene load (which unloads the scene
// before it) to the frame it is complete. The engine itself is made once, as the game's process
// makes it at start-up.

#include <benchmark/benchmark.h>

#include <cstdio>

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
    bool completed = false;
    engine::FrameStats phases;  // summed over the run's frames
};

// Per fixed step of the played level: the car's controls and every traffic car's pose.
struct StepRecord {
    pkg::vehicle::VehicleControls controls;
    std::vector<engine::physics::Pose> traffic;
};
std::vector<StepRecord> recorded;

std::unique_ptr<engine::Engine> StartLevel() {
    auto engine = game::MakeHeadlessGame(Content(), {});
    game::OpenProgressStore(*engine, Content().tables);
    game::PrepareLevelStart(*engine, kLevel);
    engine->LoadScene(game::SceneFor(kLevel.list));
    return engine;
}

// One play of the level, recording what the physics was given (outside the timed runs).
void RecordLevel() {
    auto engine = StartLevel();
    game::LevelRunner runner(*engine, kLevel, {});
    recorded.clear();
    for (int steps = 0; !runner.done() && steps < 30000; ++steps) {
        engine->Frame(engine->time().fixedDeltaTime());
        runner.AfterFrame();
        StepRecord r;
        if (auto* car = engine->FindObjectOfType<pkg::vehicle::CarController>())
            r.controls = car->lastControls();
        for (auto* t : engine->FindObjectsOfType<pkg::traffic::TrafficDriver>())
            if (t->car()) r.traffic.push_back(t->car()->Pose());
        recorded.push_back(std::move(r));
    }
}

engine::Engine& TheGame() {
    static std::unique_ptr<engine::Engine> game = [] {
        auto engine = game::MakeHeadlessGame(Content(), {});
        game::OpenProgressStore(*engine, Content().tables);
        return engine;
    }();
    return *game;
}

// The whole level: its scene load, every frame up to the completion.
LevelRun PlayLevel() {
    engine::Engine& engine = TheGame();
    LevelRun run;
    run.wallUs = bench::TimeUs([&] {
        game::PrepareLevelStart(engine, kLevel);
        engine.LoadScene(game::SceneFor(kLevel.list));
        game::LevelRunner runner(engine, kLevel, {});
        const double start = engine.time().time();
        for (int steps = 0; !runner.done() && steps < 30000; ++steps) {
            engine.Frame(engine.time().fixedDeltaTime());
            runner.AfterFrame();
            const engine::FrameStats& f = engine.lastFrameStats();
            run.phases.fixedLogicMs += f.fixedLogicMs;
            run.phases.physicsMs += f.physicsMs;
            run.phases.updateLogicMs += f.updateLogicMs;
            run.phases.otherMs += f.otherMs;
        }
        run.gameSeconds = engine.time().time() - start;
        run.completed = runner.exitCode() == 0;
    });
    return run;
}

// The same bodies: the level's world as the game built it, stepped alone with what was recorded.
// Only the stepping is timed. Returns game seconds per wall second, or 0 without a car.
double BarePhysicsSpeed() {
    auto engine = StartLevel();
    for (int i = 0; i < 3; ++i)
        engine->Frame(engine->time().fixedDeltaTime());  // load, then activate the level
    auto& world = engine->system<engine::physics::PhysicsSystem>()->world();
    auto* car = engine->FindObjectOfType<pkg::vehicle::CarController>();
    std::vector<engine::physics::BodyId> traffic;
    for (auto* t : engine->FindObjectsOfType<pkg::traffic::TrafficDriver>())
        if (t->car()) traffic.push_back(t->car()->Body());
    if (!car || !car->vehicle()) return 0;
    const float dt = engine->time().fixedDeltaTime();
    const double us = bench::TimeUs([&] {
        for (const StepRecord& r : recorded) {
            car->vehicle()->FixedStep(dt, r.controls);
            for (size_t i = 0; i < traffic.size() && i < r.traffic.size(); ++i)
                world.MoveKinematic(traffic[i], r.traffic[i]);
            world.Step(dt);
        }
    });
    return static_cast<double>(recorded.size()) * dt / (us * 1e-6);
}

bench::Samples gameSpeed, bareSpeed, speedRatio, fixedLogicMs, updateLogicMs, otherMs, physicsMs;

// The two side by side in each iteration, so a change of machine load hits both alike; the ratio
// is taken per pair.
void BM_LevelAndItsBarePhysics(benchmark::State& state) {
    if (recorded.empty()) RecordLevel();
    for (auto _ : state) {
        const LevelRun run = PlayLevel();
        if (!run.completed) {
            state.SkipWithError("the autopilot did not complete the level");
            return;
        }
        const double bare = BarePhysicsSpeed();
        if (bare <= 0) {
            state.SkipWithError("the level has no car");
            return;
        }
        const double game = run.gameSeconds / (run.wallUs * 1e-6);
        gameSpeed.Add(game);
        bareSpeed.Add(bare);
        speedRatio.Add(game / bare);
        fixedLogicMs.Add(run.phases.fixedLogicMs);
        updateLogicMs.Add(run.phases.updateLogicMs);
        otherMs.Add(run.phases.otherMs);
        physicsMs.Add(run.phases.physicsMs);
        state.counters["x_real_time"] = game;
        state.counters["bare_x_real_time"] = bare;
    }
}
BENCHMARK(BM_LevelAndItsBarePhysics)->Unit(benchmark::kMillisecond)->Iterations(9);

}  // namespace

int main(int argc, char** argv) {
    engine::log::SetQuiet(true);
    benchmark::Initialize(&argc, argv);
    Content();  // the game's start-up, not the level's
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gameSpeed.empty()) return 1;
    bench::WriteSummaryLine("level played by the autopilot", gameSpeed.MedianUs(), "x real time",
                            "bare physics of the level", bareSpeed.MedianUs(), "x real time");
    std::printf("median of the per-pair ratios (game speed / bare physics speed): %.2f\n",
                speedRatio.MedianUs());
    std::printf(
        "one play, ms: physics systems %.1f, fixed-step logic %.1f, frame logic %.1f, loads and "
        "the rest %.1f\n",
        physicsMs.MedianUs(), fixedLogicMs.MedianUs(), updateLogicMs.MedianUs(),
        otherMs.MedianUs());
    return 0;
}
