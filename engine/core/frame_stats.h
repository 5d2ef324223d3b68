#pragma once
// FrameStats: where one frame's wall-clock time went, split the way a frame budget is read — game
// logic, physics, drawing — so a benchmark or an on-screen meter can tell which to cut. Filled by
// Engine::Frame with a handful of steady_clock reads (about ten plus three per fixed step: well
// under a microsecond a frame), read back through Engine::lastFrameStats().

#include <chrono>

namespace engine {

struct FrameStats {
    // Milliseconds of this frame, each >= 0.
    double fixedLogicMs = 0;   // fixed steps: FixedUpdate and routines waiting for a fixed step
    double physicsMs = 0;      // fixed steps: systems' FixedStep (physics, triggers, packages)
    double updateLogicMs = 0;  // Starts, BeforeUpdate, Update, routines, LateUpdate, AfterLateUpdate
    double renderMs = 0;       // systems' Render: building the frame, drawing, presenting
    double otherMs = 0;        // input latching, deferred destroys, scene loads
    int fixedSteps = 0;

    double gameLogicMs() const { return fixedLogicMs + updateLogicMs; }
    double totalMs() const { return fixedLogicMs + physicsMs + updateLogicMs + renderMs + otherMs; }
};

// Splits a stretch of time into consecutive phases: each Lap adds the time since the previous one
// (or since construction) to the phase given, so nothing between laps goes uncounted.
class PhaseTimer {
public:
    PhaseTimer() : last_(Clock::now()) {}
    void Lap(double& phaseMs) {
        const Clock::time_point now = Clock::now();
        phaseMs += std::chrono::duration<double, std::milli>(now - last_).count();
        last_ = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point last_;
};

}  // namespace engine
