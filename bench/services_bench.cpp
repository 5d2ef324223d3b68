// What the simulated services cost the main thread.
//
// Remote settings: frames of a small busy scene while a fetch waits on a local server that
// answers after 2 s (a new fetch starts as soon as one ends, so one always waits), against the
// same frames of a second engine with no fetch. The fetch runs on the service's own thread; the p99
// frame time shows whether any of its waiting leaks onto the main thread.
//
// Analytics: one event (its line formatted, appended and flushed) against a bare append and
// flush of the same line on an open file. The files go to $PARKING_BENCH_DIR.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_summary.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "packages/analytics/analytics.h"
#include "packages/remote_config/remote_config.h"
#include "packages/remote_config/remote_config_server.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kSceneObjects = 400;
constexpr double kServerDelay_s = 2;

bench::Samples framesFetching, framesIdle, analyticsEvent, bareAppend;

std::filesystem::path WorkDir() {
    const char* dir = std::getenv("PARKING_BENCH_DIR");
    const std::filesystem::path base = dir && *dir ? dir : std::filesystem::temp_directory_path();
    const std::filesystem::path work = base / ("services_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    return work;
}

const std::filesystem::path& Work() {
    static const std::filesystem::path work = WorkDir();
    return work;
}

// Per-frame work for the scene: a little arithmetic on its own transform.
class Spinner : public engine::Component {
  public:
    void Update() override {
        angle_ += static_cast<float>(engine().time().deltaTime());
        for (int i = 0; i < 50; ++i) accumulated_ += std::sin(angle_ + static_cast<float>(i));
        benchmark::DoNotOptimize(accumulated_);
    }

  private:
    float angle_ = 0;
    float accumulated_ = 0;
};

pkg::remote_config::RemoteConfigServer& SlowServer() {
    static const std::unique_ptr<pkg::remote_config::RemoteConfigServer> server = [] {
        std::ofstream(Work() / "values.json") << R"({"showStartAdvert": false})";
        auto started = std::make_unique<pkg::remote_config::RemoteConfigServer>(
            pkg::remote_config::RemoteConfigServerDef{0, Work() / "values.json", kServerDelay_s});
        std::string problem;
        if (!started->Start(problem)) throw std::runtime_error(problem);
        return started;
    }();
    return *server;
}

// A headless engine with the busy scene and the remote-settings service on the slow server.
struct FrameRig {
    FrameRig() {
        pkg::remote_config::RemoteConfigSettings settings;
        const int port = SlowServer().port();
        settings.httpAddress = {"127.0.0.1", port, "/remote-config"};
        settings.address = "http://127.0.0.1:" + std::to_string(port) + "/remote-config";
        settings.readTimeout_s = 10;
        remote = &engine.AddSystem(std::make_unique<pkg::remote_config::RemoteConfig>(
            engine, pkg::remote_config::RemoteConfigDef{settings, Work() / "data"}));
        engine.AddSceneToBuild("Busy", [](engine::Scene& scene) {
            for (int i = 0; i < kSceneObjects; ++i)
                scene.CreateObject("Spinner" + std::to_string(i)).AddComponent<Spinner>();
        });
        engine.LoadSceneNow("Busy");
        for (int i = 0; i < 30; ++i) engine.Frame(kFrameSeconds);
    }
    // Keeps one fetch waiting on the server: a new one starts when the last one ends.
    void KeepFetching() {
        if (fetching) return;
        fetching = true;
        remote->Fetch(std::chrono::seconds(0), [this](const auto&) { fetching = false; });
    }

    engine::Engine engine;
    pkg::remote_config::RemoteConfig* remote = nullptr;
    bool fetching = false;
};

// Both engines run side by side, a frame of each per iteration in alternating order, so a change
// of machine load hits the two alike.
void BM_FramesWithAndWithoutAFetch(benchmark::State& state) {
    FrameRig fetching, idle;
    bool fetchingFirst = true;
    for (auto _ : state) {
        fetching.KeepFetching();
        double total_us = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool fetchTurn = (turn == 0) == fetchingFirst;
            FrameRig& rig = fetchTurn ? fetching : idle;
            const double us = bench::TimeUs([&] { rig.engine.Frame(kFrameSeconds); });
            (fetchTurn ? framesFetching : framesIdle).Add(us);
            total_us += us;
        }
        fetchingFirst = !fetchingFirst;
        state.SetIterationTime(total_us * 1e-6);
    }
}
// About a second of frames each repetition: every one of them while the fetch still waits.
BENCHMARK(BM_FramesWithAndWithoutAFetch)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5000);

constexpr int kAppends = 20000;  // a few megabytes of lines per run

void BM_AnalyticsEvent(benchmark::State& state) {
    std::filesystem::remove_all(Work() / "analytics");
    engine::Engine engine;
    pkg::analytics::Analytics analytics(engine, {Work() / "analytics"});
    for (auto _ : state) {
        const double us = bench::TimeUs([&] {
            analytics.LogEvent("ad_impression", {{"ad_platform", "Mediation"},
                                                 {"ad_source", "Quill Network"},
                                                 {"ad_unit_name", "rewarded_main"},
                                                 {"ad_format", "REWARDED"},
                                                 {"value", 0.0021},
                                                 {"currency", "USD"}});
        });
        analyticsEvent.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
}
BENCHMARK(BM_AnalyticsEvent)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kAppends);

// The floor: the same line, already formatted, appended and flushed.
void BM_BareAppendAndFlush(benchmark::State& state) {
    const std::string line =
        R"({"time":"2026-12-25T06:30:00.125Z","name":"ad_impression","parameters":{)"
        R"("ad_platform":"Mediation","ad_source":"Quill Network","ad_unit_name":"rewarded_main",)"
        R"("ad_format":"REWARDED","value":0.0021,"currency":"USD"}})"
        "\n";
    std::FILE* file = std::fopen((Work() / "bare.jsonl").c_str(), "ab");
    if (!file) throw std::runtime_error("cannot open the bare file");
    for (auto _ : state) {
        const double us = bench::TimeUs([&] {
            std::fwrite(line.data(), 1, line.size(), file);
            std::fflush(file);
        });
        bareAppend.Add(us);
        state.SetIterationTime(us * 1e-6);
    }
    std::fclose(file);
    std::filesystem::remove(Work() / "bare.jsonl");
}
BENCHMARK(BM_BareAppendAndFlush)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kAppends);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::InitializeInterleaved(argc, argv)) return 1;
    engine::log::SetQuiet(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!framesFetching.empty() && !framesIdle.empty())
        bench::WriteSummaryLine("p99 frame while a fetch waits 2 s",
                                framesFetching.PercentileUs(0.99), "us", "p99 frame with no fetch",
                                framesIdle.PercentileUs(0.99), "us");
    if (!analyticsEvent.empty() && !bareAppend.empty())
        bench::WriteSummaryLine("analytics event", analyticsEvent.MedianUs(), "us",
                                "bare append+flush of the line", bareAppend.MedianUs(), "us");
    std::filesystem::remove_all(Work());
    return 0;
}
