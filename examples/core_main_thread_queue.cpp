// core_main_thread_queue: a worker thread hands its results back to the game through the engine's
// main-thread queue. The worker "bakes" twenty tiles (a checksum each, standing in for a download
// or a slow service); each finished tile is posted, and the frame runs the posted calls at one
// point (after input), in order, on the main thread, where a component may touch the scene.
//
//   example_core_main_thread_queue [--frames N] [--headless]
//
// --headless is accepted for the example runner; the example never opens a window.

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/run_loop.h"

using namespace engine;

namespace {

constexpr int kTiles = 20;

// Lives in the scene; receives the worker's results on the main thread.
class BakeProgress : public Component {
  public:
    void TileBaked(int tile, uint32_t checksum) {
        ++baked_;
        std::printf("frame %3lld: tile %2d baked (%08x), %d of %d\n",
                    static_cast<long long>(engine().time().frameCount()), tile, checksum, baked_,
                    kTiles);
        if (baked_ == kTiles) engine().RequestQuit();
    }

  private:
    int baked_ = 0;
};

uint32_t Bake(int tile) {
    uint32_t h = 2166136261u;
    for (int i = 0; i < 4000000; ++i) h = (h ^ static_cast<uint32_t>(tile * 7919 + i)) * 16777619u;
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A worker thread feeds the main-thread queue"};
    int64_t frames = 600;
    bool headless = false;
    app.add_option("--frames", frames, "Stop after this many frames");
    app.add_flag("--headless", headless, "Accepted for the example runner");
    CLI11_PARSE(app, argc, argv);

    // Init: one scene with the receiving component; a worker that posts each result.
    Engine engine;
    Handle<BakeProgress> progress;
    engine.AddSceneToBuild("Main", [&](Scene& s) {
        progress = &s.CreateObject("Progress").AddComponent<BakeProgress>();
    });
    engine.LoadSceneNow("Main");
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        for (int tile = 0; tile < kTiles && !stop; ++tile) {
            const uint32_t checksum = Bake(tile);
            // The handle, not a pointer: should the scene be gone by then, the call does nothing.
            engine.mainThread().Post(
                [&progress, tile, checksum] {
                    if (BakeProgress* p = progress.Get()) p->TileBaked(tile, checksum);
                },
                "bake: tile finished");
        }
    });

    // Loop: the engine's own frame loop at 60 frames a second until every tile is in.
    RunOptions run;
    run.maxFrames = frames;
    run.maxFramesPerSecond = 60;
    const int64_t ran = Run(engine, run);

    // De-init: the worker must be done before the engine it posts to goes.
    stop = true;
    worker.join();
    std::printf("%lld frames\n", static_cast<long long>(ran));
    return 0;
}
