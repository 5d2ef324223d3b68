#pragma once
// CPU share of the process while the engine runs its own paced loop: process CPU seconds over wall
// seconds, so 1.0 is one core kept busy and 0.02 an idle game.

#include <time.h>

#include <chrono>

#include "engine/core/run_loop.h"

namespace bench {

inline double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs `engine` for `options.maxFrames` frames and returns its share of one core meanwhile.
inline double CpuShareOfRun(engine::Engine& engine, const engine::RunOptions& options) {
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    engine::Run(engine, options);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    return (ProcessCpuSeconds() - cpu0) / wall;
}

}  // namespace bench
