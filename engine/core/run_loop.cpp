#include "engine/core/run_loop.h"

#include <chrono>

#include "engine/core/engine.h"

namespace engine {

int64_t Run(Engine& engine, const RunOptions& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    int64_t frames = 0;
    while (!engine.quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
        const auto now = Clock::now();
        const double measured = std::chrono::duration<double>(now - last).count();
        last = now;
        engine.Frame(options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds : measured);
        ++frames;
        if (options.afterFrame) options.afterFrame();
    }
    return frames;
}

}  // namespace engine
