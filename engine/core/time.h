#pragma once
// Game time. The engine advances it once per frame from a real-time delta that the app measures or a
// test chooses, so tests step it exactly. Scaled values stand still while the time scale is 0.

#include <cstdint>

namespace engine {

struct TimeSettings {
    float fixedDeltaTime = 0.02f;   // seconds per fixed (physics) step, game-wide; the game sets 0.0334
    float maximumDeltaTime = 0.25f; // a longer frame counts as this much, so a stall doesn't spiral
    int maxFixedStepsPerFrame = 8;  // catch-up cap: a slow device drops steps instead of falling behind
};

class Time {
public:
    explicit Time(TimeSettings settings = {}) : settings_(settings) {}

    // Scaled seconds of this frame; inside a fixed step, the fixed step length (as callbacks expect).
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime() : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game (scaled) seconds since start, as of the start of this frame.
    double time() const { return time_; }
    // Real seconds since start, including this frame.
    double realtimeSinceStartup() const { return realtime_; }
    int64_t frameCount() const { return frameCount_; }

    float fixedDeltaTime() const { return settings_.fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds) { settings_.fixedDeltaTime = seconds; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    bool inFixedStep() const { return inFixedStep_; }
    const TimeSettings& settings() const { return settings_; }
    // How far this frame has got into the next fixed step, 0..1 (for drawing moving bodies smoothly).
    float fixedStepFraction() const {
        return settings_.fixedDeltaTime > 0 ? static_cast<float>(fixedAccumulator_ / settings_.fixedDeltaTime) : 0.0f;
    }

    // Engine side: starts a frame of `realSeconds` and returns how many fixed steps it owes.
    int BeginFrame(double realSeconds);
    // A frame of the paused application: real time goes on, game time and the frame count stand
    // still, both deltas read 0. Returns 0 fixed steps.
    int BeginPausedFrame(double realSeconds);
    // A frame of the frozen scene (an overlay is up): real time and the unscaled delta go on,
    // game time, the scaled delta and the frame count stand still. Returns 0 fixed steps.
    int BeginFrozenFrame(double realSeconds);
    void SetInFixedStep(bool inside) { inFixedStep_ = inside; }

private:
    TimeSettings settings_;
    float timeScale_ = 1.0f;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double realtime_ = 0;
    double fixedAccumulator_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
