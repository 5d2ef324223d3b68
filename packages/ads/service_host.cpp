/*
 * Holds delayed calls in a map sorted by due time; BeginFrame moves those that have fallen due to
 * the engine's main-thread queue, where they run.
 */
#include "packages/ads/service_host.h"

#include "engine/core/engine.h"

namespace pkg::ads {
namespace {

// Steps that land exactly on a due time must count as reaching it.
constexpr double kDueTolerance_s = 1e-9;

}  // namespace

double ServiceHost::Now_s() const {
    return engine_.time().realtimeSinceStartup();
}

void ServiceHost::After(double delay_s, const Lifetime& receiver, std::function<void()> call,
                        std::string what) {
    Pending pending{receiver.Watch(), std::move(call), std::move(what)};
    if (delay_s <= 0) {
        Post(std::move(pending));
        return;
    }
    // The running number keeps keys unique and leaves calls due at the same moment in the order
    // they were asked for.
    timed_.emplace(std::make_pair(Now_s() + delay_s, nextOrder_++), std::move(pending));
}

double ServiceHost::NextDue_s() const {
    return timed_.empty() ? -1.0 : timed_.begin()->first.first;
}

void ServiceHost::Post(Pending pending) {
    engine_.mainThread().Post(
        [receiver = std::move(pending.receiver), call = std::move(pending.call)] {
            // Tested when the call runs, not when it is posted, so a receiver that goes while the
            // call is queued is still respected.
            if (!receiver.expired()) call();
        },
        std::move(pending.what));
}

void ServiceHost::BeginFrame(engine::Engine& engine) {
    // Pause is sampled once a frame, so a pause and resume between two frames goes unreported.
    if (engine.applicationPaused() != paused_) {
        paused_ = engine.applicationPaused();
        applicationPaused.Call(paused_);
    }
    // Ten steps of 0.1 s can add up to just under 1.0; the tolerance lets a call due at 1.0 run in
    // that frame.
    const double now = Now_s() + kDueTolerance_s;
    while (!timed_.empty() && timed_.begin()->first.first <= now) {
        Pending pending = std::move(timed_.begin()->second);
        timed_.erase(timed_.begin());
        Post(std::move(pending));
    }
}

}  // namespace pkg::ads
