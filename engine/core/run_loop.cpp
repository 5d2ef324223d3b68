/*
 * Runs engine frames back to back until a quit request or the frame limit, timing each from start
 * to start.
 */
#include "engine/core/run_loop.h"

#include <chrono>
#include <thread>

#include "engine/core/engine.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// How long a frame should take at least; zero when nothing paces it.
Clock::duration FramePeriod(const Engine& engine, const RunOptions& options) {
    double fps = options.maxFramesPerSecond;
    if (engine.applicationPaused() && options.pausedFramesPerSecond > 0) fps = options.pausedFramesPerSecond;
    // Also keeps the division below from seeing zero.
    if (fps <= 0) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

}  // namespace

int64_t Run(Engine& engine, const RunOptions& options) {
    auto last = Clock::now();
    int64_t frames = 0;
    while (!engine.quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
        const auto now = Clock::now();
        // Includes the previous frame's sleep, so game time keeps up with the clock; the first
        // frame measures almost nothing.
        const double measured = std::chrono::duration<double>(now - last).count();
        last = now;
        if (options.beforeFrame) options.beforeFrame(frames);
        engine.Frame(options.fixedFrameSeconds > 0 ? options.fixedFrameSeconds : measured);
        ++frames;
        if (options.afterFrame) options.afterFrame();
        // Counted from the frame's start: at 100 fps, 4 ms of work leaves about 6 ms to sleep, and
        // an overlong frame doesn't wait.
        std::this_thread::sleep_until(now + FramePeriod(engine, options));
    }
    return frames;
}

}  // namespace engine
