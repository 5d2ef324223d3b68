#pragma once
// ClipWorker: makes clips' samples on a thread of its own, so the main thread never waits for
// synthesis. Each request is read from the sound cache when it holds a matching copy, otherwise
// synthesised and stored there (a store that fails is reported with the result, and the clip is
// used all the same). Requests are served in the order they came; results wait in an inbox that
// the owner empties on its own thread with TakeFinished.
//
// The thread starts with the first request, so a game without sound starts none. Destruction
// asks a synthesis under way to stop (it returns within one note) and joins the thread.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_ids.h"
#include "engine/audio/clip_recipe.h"
#include "engine/audio/pcm_cache.h"

namespace engine::audio {

class ClipWorker {
  public:
    explicit ClipWorker(PcmCache cache = {}) : cache_(std::move(cache)) {}
    ~ClipWorker();
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    struct Finished {
        ClipId clip;
        PcmData pcm;  // empty when the recipe gave nothing
        bool fromCache = false;
        std::string problem;  // why the cache couldn't keep it, or empty
    };

    // Thread-safe.
    void Request(ClipId clip, ClipRecipe recipe);
    std::vector<Finished> TakeFinished();
    // Blocks until every request so far is finished (tests and tools; never the frame).
    void WaitUntilIdle();

  private:
    struct Job {
        ClipId clip;
        ClipRecipe recipe;
    };
    void Serve(std::stop_token stop);
    Finished Make(Job& job, std::stop_token stop) const;

    const PcmCache cache_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    int busy_ = 0;         // jobs taken from the queue and not yet finished
    std::jthread thread_;  // last: stopped and joined before the members it uses go
};

}  // namespace engine::audio
