#pragma once
// The one frame loop, in the usual shape: measure the frame, run it, until something asks to quit.
//
//     engine::Engine engine(def);
//     ... add systems, the build list, load the first scene ...
//     engine::Run(engine, {});
//
// A headless run can go faster than real time by giving every frame a fixed length.

#include <cstdint>
#include <functional>

namespace engine {

class Engine;

struct RunOptions {
    int64_t maxFrames = -1;            // stop after this many frames (-1: until quit)
    double fixedFrameSeconds = 0.0;    // > 0: every frame counts this long, however long it took
    std::function<void()> afterFrame;  // called after each frame (command-line tools watch the game here)
};

// Returns the number of frames run.
int64_t Run(Engine& engine, const RunOptions& options);

}  // namespace engine
