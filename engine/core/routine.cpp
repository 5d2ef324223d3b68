/*
 * Drives coroutines and delayed calls from the phases of the frame loop. A co_await goes through
 * await_transform, which records in the promise what to wait for; the coroutine suspends, and a
 * later pass tests that record and resumes it through Step. Routines that finish, fail or are
 * stopped are first marked dead, and Sweep destroys their coroutine frames once no routine is
 * inside a step. Delayed calls sit in a list of their own and run after the routines.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "engine/log/log.h"

namespace engine {

// Game time is a sum of float frame deltas; this keeps a 1 s wait over 0.02 s frames from
// slipping one frame late on rounding alone.
static constexpr double kTimeTolerance = 1e-6;

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test, self-assignment would destroy the very coroutine it is meant to keep.
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    assert(scheduler && "a routine must be started with StartRoutine");
    const Time& t = scheduler->time();
    wait = detail::SecondsWait{t.frameCount(), t.time() + w.seconds};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    const Time& t = scheduler->time();
    wait = detail::RealtimeWait{t.frameCount(), t.realtimeSinceStartup() + w.seconds};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = detail::FrameWait{scheduler->time().frameCount()};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    // No frame number is stored, so when several fixed steps run in one frame, each of them can
    // resume the routine.
    wait = detail::FixedWait{};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = detail::ConditionWait{scheduler->time().frameCount(), std::move(w.condition)};
    return {};
}
std::suspend_always Routine::promise_type::await_transform(RoutineHandle h) {
    wait = detail::RoutineWait{h.id};
    return {};
}

// Held by unique_ptr so its address stays put: a step may start other routines and make entries_
// reallocate while Step still uses its reference.
struct RoutineScheduler::Entry {
    uint64_t id;
    ObjectId owner;
    ObjectId object;
    std::string ownerName;
    std::coroutine_handle<Routine::promise_type> handle;
    bool running = false;  // inside a step right now
    bool dead = false;     // finished or stopped; swept after the current pass
};

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    // Entry holds a bare coroutine handle that frees nothing by itself, so suspended routines are
    // destroyed here, which also destroys their locals.
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner, ObjectId object,
                                      std::string ownerName) {
    // Takes the coroutine out of `routine`, whose destructor would otherwise destroy it on return.
    // An empty Routine gives a null handle and no entry.
    auto handle = routine.Release();
    if (!handle) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->object = object;
    entry->ownerName = std::move(ownerName);
    entry->handle = handle;
    // Must come before the first Step: the awaits read the time through this pointer. The body
    // hasn't begun yet, because initial_suspend always suspends.
    handle.promise().scheduler = this;
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    Step(e);
    // Read before Sweep, which frees the entry if the routine already ended in its first step. The
    // caller then gets an id for which IsRunning is false.
    const uint64_t id = e.id;
    Sweep();
    return {id};
}

void RoutineScheduler::Step(Entry& e) {
    if (e.dead) return;
    // Drops the old wait, along with whatever its condition captured; the next co_await in this
    // step fills in a new one.
    e.handle.promise().wait = std::monostate{};
    e.running = true;
    e.handle.resume();
    // Reached even when the body throws, since unhandled_exception stores the exception in the
    // promise instead of letting it out of resume().
    e.running = false;
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            log::Error("routine", e.ownerName + ": " + ex.what());
        } catch (...) {
            log::Error("routine", e.ownerName + ": unknown exception");
        }
        e.dead = true;
    }
    // final_suspend keeps a finished coroutine's frame allocated, so done() can be asked here and
    // Sweep has to destroy it.
    if (e.handle.done()) e.dead = true;
}

void RoutineScheduler::Sweep() {
    bool anyRunning = std::any_of(entries_.begin(), entries_.end(), [](auto& e) { return e->running; });
    if (anyRunning) return;  // a frame is still executing inside one of them: sweep later
    std::erase_if(entries_, [](std::unique_ptr<Entry>& e) {
        if (!e->dead) return false;
        e->handle.destroy();
        return true;
    });
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    // A routine suspended between steps counts as running; a dead one doesn't, even while it
    // awaits its sweep.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e->id == h.id && !e->dead; });
}

// A routine that stops itself runs on to its next co_await or its end: it is only marked here, and
// Sweep holds off while it is running.
void RoutineScheduler::Stop(RoutineHandle h) {
    for (auto& e : entries_)
        if (e->id == h.id) e->dead = true;
    Sweep();
}

void RoutineScheduler::StopAllOwnedBy(ObjectId owner) {
    for (auto& e : entries_)
        if (e->owner == owner) e->dead = true;
    Sweep();
}

void RoutineScheduler::StopAllOnObject(ObjectId object) {
    for (auto& e : entries_)
        if (e->object == object) e->dead = true;
    Sweep();
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; }));
}

bool RoutineScheduler::ReadyAfterUpdate(Entry& e) {
    const int64_t frame = time_.frameCount();
    return std::visit(
        [&](auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, detail::FrameWait>) {
                return frame > w.afterFrame;
            } else if constexpr (std::is_same_v<W, detail::SecondsWait>) {
                // The frame test makes even a zero wait last until a later frame. A 1 s wait begun
                // at 5.0 has until = 6.0, and a frame at 5.9999999 passes thanks to the tolerance.
                return frame > w.afterFrame && time_.time() + kTimeTolerance >= w.until;
            } else if constexpr (std::is_same_v<W, detail::RealtimeWait>) {
                return frame > w.afterFrame && time_.realtimeSinceStartup() + kTimeTolerance >= w.until;
            } else if constexpr (std::is_same_v<W, detail::ConditionWait>) {
                // An empty condition is never called and never ready, so that routine waits until
                // it is stopped.
                return frame > w.afterFrame && w.condition && w.condition();
            } else if constexpr (std::is_same_v<W, detail::RoutineWait>) {
                // There is no frame test: if the awaited routine ends earlier in this pass, the
                // waiter resumes in the same pass. A null handle matches no entry, as ids start at
                // 1, and counts as ended.
                return !IsRunning({w.id});
            } else {
                return false;  // fixed-step waits and the empty state resume elsewhere
            }
        },
        e.handle.promise().wait);
}

void RoutineScheduler::ResumeAfterFixedStep() {
    const size_t count = entries_.size();  // routines started during this pass wait for the next one
    // Goes by index, as Step may append to entries_ and invalidate iterators.
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.dead && std::holds_alternative<detail::FixedWait>(e.handle.promise().wait)) Step(e);
    }
    Sweep();
}

void RoutineScheduler::ResumeAfterUpdate() {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        // Tested before the wait, so a stopped routine's condition is no longer called.
        if (e.dead) continue;
        bool ready = false;
        try {
            ready = ReadyAfterUpdate(e);
        } catch (const std::exception& ex) {
            log::Error("routine", e.ownerName + ": wait condition: " + ex.what());
            // A condition that throws ends its routine; `ready` is still false, so the body isn't
            // resumed.
            e.dead = true;
        }
        if (ready) Step(e);
    }
    Sweep();

    // Delayed calls that are due, in the order they fall due; calls scheduled now wait for a later frame.
    std::vector<Delayed> due;
    const double now = time_.time() + kTimeTolerance;
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->at <= now && time_.frameCount() > it->afterFrame) {
            // Due calls leave delayed_ before any of them runs, because a call may schedule or
            // cancel others and change that list.
            due.push_back(std::move(*it));
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // Stable, so equal times keep their scheduling order: calls due at 2.0, 1.5 and 2.0 run as
    // second, first, third.
    std::stable_sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) { return a.at < b.at; });
    for (Delayed& d : due) {
        if (!FindObject(d.owner)) continue;  // dropped with its component
        try {
            d.call();
        } catch (const std::exception& ex) {
            log::Error("invoke", d.ownerName + ": " + ex.what());
        } catch (...) {
            log::Error("invoke", d.ownerName + ": unknown exception");
        }
    }
}

uint64_t RoutineScheduler::Invoke(ObjectId owner, std::string ownerName, std::function<void()> call,
                                  float delay) {
    // Routines draw from the same counter, so a call and a routine never share an id.
    const uint64_t id = nextId_++;
    delayed_.push_back(
        {id, owner, std::move(ownerName), time_.time() + delay, time_.frameCount(), std::move(call)});
    return id;
}

void RoutineScheduler::CancelInvoke(uint64_t id) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.id == id; });
}

void RoutineScheduler::CancelAllInvokes(ObjectId owner) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.owner == owner; });
}

bool RoutineScheduler::IsInvoking(ObjectId owner) const {
    return std::any_of(delayed_.begin(), delayed_.end(), [&](const Delayed& d) { return d.owner == owner; });
}

}  // namespace engine
