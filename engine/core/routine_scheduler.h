#pragma once
// Runs every routine and delayed call of the loaded scenes. Owned by the Engine; components reach it
// through Component::StartRoutine / Invoke. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();

    // Runs the routine's first step now; it is owned by `owner` (a component) on `object`.
    RoutineHandle Start(Routine routine, ObjectId owner, ObjectId object, std::string ownerName);
    bool IsRunning(RoutineHandle handle) const;
    void Stop(RoutineHandle handle);
    void StopAllOwnedBy(ObjectId owner);
    void StopAllOnObject(ObjectId object);

    // Calls `call` once after `delay` seconds of game time; returns an id for Cancel.
    uint64_t Invoke(ObjectId owner, std::string ownerName, std::function<void()> call, float delay);
    void CancelInvoke(uint64_t id);
    void CancelAllInvokes(ObjectId owner);
    bool IsInvoking(ObjectId owner) const;

    // Frame phases, called by the engine's frame loop.
    void ResumeAfterFixedStep();
    void ResumeAfterUpdate();  // routines, then delayed calls

    size_t RunningCount() const;
    const Time& time() const { return time_; }

private:
    struct Entry;
    struct Delayed {
        uint64_t id;
        ObjectId owner;
        std::string ownerName;
        double at;
        int64_t afterFrame;  // never fires in the frame that scheduled it
        std::function<void()> call;
    };
    bool ReadyAfterUpdate(Entry& e);
    void Step(Entry& e);
    void Sweep();

    const Time& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Delayed> delayed_;
    uint64_t nextId_ = 1;
};

}  // namespace engine
