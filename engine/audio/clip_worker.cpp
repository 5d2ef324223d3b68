/*
 * Jobs and results cross between the callers' threads and one worker thread through two containers
 * under a single mutex. Request queues a job and wakes Serve, which builds one job at a time
 * through Make with the mutex released, so callers are not held up by a synthesis. The busy count
 * covers the time when a job is in neither container, and WaitUntilIdle depends on it.
 */
#include "engine/audio/clip_worker.h"

#include <utility>

namespace engine::audio {

ClipWorker::~ClipWorker() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

void ClipWorker::Request(ClipId clip, ClipRecipe recipe) {
    std::lock_guard lock(mutex_);
    queue_.push_back({clip, std::move(recipe)});
    // Started under the lock, so two first requests at once can't both start a thread.
    if (!thread_.joinable()) thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
    wake_.notify_one();
}

std::vector<ClipWorker::Finished> ClipWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void ClipWorker::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void ClipWorker::Serve(std::stop_token stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;  // stopping
            job = std::move(queue_.front());
            queue_.pop_front();
            ++busy_;
        }
        Finished done = Make(job, stop);
        // The count and the inbox change under one lock, so a caller woken from WaitUntilIdle
        // finds the last result already there.
        std::lock_guard lock(mutex_);
        --busy_;
        if (!stop.stop_requested()) finished_.push_back(std::move(done));
        if (queue_.empty() && busy_ == 0) idle_.notify_all();
    }
}

ClipWorker::Finished ClipWorker::Make(Job& job, std::stop_token stop) const {
    Finished done;
    done.clip = job.clip;
    const ClipRecipe& r = job.recipe;
    if (auto cached = cache_.Load(r.name, r.digest)) {
        done.pcm = std::move(*cached);
        done.fromCache = true;
        return done;
    }
    if (r.synthesize) done.pcm = r.synthesize(stop);
    // A synthesis cut short by a stop isn't stored: its partial samples would later load as the
    // whole clip.
    if (done.pcm.empty() || stop.stop_requested() || !cache_.Enabled()) return done;
    std::string why;
    if (!cache_.Store(r.name, r.digest, done.pcm, &why)) done.problem = why;
    return done;
}

}  // namespace engine::audio
