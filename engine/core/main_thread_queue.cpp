/*
 * Gathers calls under a mutex and runs them in batches: a run takes the whole pending list by
 * swap, then works through it with the lock released.
 */
#include "engine/core/main_thread_queue.h"

#include <exception>

#include "engine/log/log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> call, std::string what) {
    if (!call) return;
    std::lock_guard lock(mutex_);
    pending_.push_back({std::move(call), std::move(what)});
}

size_t MainThreadQueue::RunPosted() {
    {
        std::lock_guard lock(mutex_);
        running_.swap(pending_);
    }
    for (Posted& posted : running_) {
        try {
            posted.call();
        } catch (const std::exception& e) {
            log::Error("engine", posted.what + ": " + e.what());
        } catch (...) {
            log::Error("engine", posted.what + ": unknown exception");
        }
    }
    const size_t ran = running_.size();
    // Destroys the calls and their captures without the lock held; the emptied buffer becomes
    // pending_ at the next swap.
    running_.clear();
    return ran;
}

size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
