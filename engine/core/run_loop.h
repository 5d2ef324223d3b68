#pragma once
// The one frame loop, in the usual shape: measure the frame, run it, pace it, until something
// asks to quit.
//
//     engine::Engine engine(def);
//     ... add systems, the build list, load the first scene ...
//     engine::Run(engine, {});
//
// A headless run can go faster than real time by giving every frame a fixed length. A windowed
// run whose display doesn't pace the frames (no vsync: software GL, many desktops) caps them, and
// while the application is paused it wakes only a few times a second to notice coming back.

#include <cstdint>
#include <functional>

namespace engine {

class Engine;

struct RunOptions {
    int64_t maxFrames = -1;          // stop after this many frames (-1: until quit)
    double fixedFrameSeconds = 0.0;  // > 0: every frame counts this long, however long it took
    // > 0: frames start at least 1/this seconds apart (waiting, not spinning); 0 leaves the pace
    // to the display's vsync or, headless, to the machine.
    double maxFramesPerSecond = 0.0;
    // The pace while the application is paused (minimised, hidden, out of focus); 0 keeps
    // maxFramesPerSecond. A tenth of a second is quick enough to notice a restore.
    double pausedFramesPerSecond = 10.0;
    // Called before each frame with its number (0 first): a replay sends the frame's input here.
    std::function<void(int64_t frame)> beforeFrame;
    std::function<void()> afterFrame;  // called after each frame (command-line tools watch the game here)
};

// Returns the number of frames run.
int64_t Run(Engine& engine, const RunOptions& options);

}  // namespace engine
