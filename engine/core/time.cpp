#include "engine/core/time.h"

#include <algorithm>

namespace engine {

int Time::BeginFrame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    realtime_ += realSeconds;
    const double clamped = std::min(realSeconds, static_cast<double>(settings_.maximumDeltaTime));
    unscaledDeltaTime_ = static_cast<float>(clamped);
    deltaTime_ = static_cast<float>(clamped * timeScale_);
    time_ += deltaTime_;
    ++frameCount_;

    // Whole fixed steps owed by the scaled time; at scale 0 none run at all.
    fixedAccumulator_ += deltaTime_;
    const double step = settings_.fixedDeltaTime;
    int steps = 0;
    // A tiny tolerance keeps 0.02 s frames from drifting into an occasional skipped step.
    while (fixedAccumulator_ + 1e-9 >= step && step > 0) {
        fixedAccumulator_ -= step;
        if (++steps == settings_.maxFixedStepsPerFrame) {
            fixedAccumulator_ = std::min(fixedAccumulator_, step);  // drop the backlog
            break;
        }
    }
    return steps;
}

int Time::BeginPausedFrame(double realSeconds) {
    if (realSeconds > 0) realtime_ += realSeconds;
    unscaledDeltaTime_ = 0;
    deltaTime_ = 0;
    return 0;
}

int Time::BeginFrozenFrame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    realtime_ += realSeconds;
    unscaledDeltaTime_ =
        static_cast<float>(std::min(realSeconds, static_cast<double>(settings_.maximumDeltaTime)));
    deltaTime_ = 0;
    return 0;
}

}  // namespace engine
