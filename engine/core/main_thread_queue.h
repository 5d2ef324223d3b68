#pragma once
// MainThreadQueue: how work done elsewhere gets back to the main thread. Any thread posts a call;
// the engine runs the posted calls once per frame, at one point of the frame (step 2 in engine.h),
// in the order they were posted, whether the game is paused or not and with or without a window.
//
// A call posted from the main thread waits for that point too, so a service's completion callback
// never runs inside the request that caused it. Calls posted while the queue runs (a callback that
// posts the next one) wait for the next frame, so a chain of posts can't stall a frame.

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    // Thread-safe. `what` names the call in the log line should it throw ("ads: load finished").
    void Post(std::function<void()> call, std::string what = "posted call");

    // Main thread: runs the calls posted before this started, in posting order, and returns how
    // many ran. A call that throws is logged and the rest still run.
    size_t RunPosted();

    // Thread-safe: calls waiting for the next RunPosted.
    size_t PendingCount() const;

  private:
    struct Posted {
        std::function<void()> call;
        std::string what;
    };
    mutable std::mutex mutex_;
    std::vector<Posted> pending_;
    std::vector<Posted> running_;  // swapped with pending_, so posting never waits for a run
};

}  // namespace engine
