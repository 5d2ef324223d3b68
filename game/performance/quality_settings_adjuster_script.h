#pragma once
// QualitySettingsAdjusterScript: watches the frame rate and, after `timerForFPS_Low` seconds below
// 5 frames per second (added up across slow spells), lowers the render resolution by one step:
// 95, 90, 85 then 80 % of the screen (the window's drawable size, as it is at the step) times the
// share the quality level draws at (1 from level 2 up), and no further, so a step never raises the
// resolution. It also sets the game-wide physics step (0.0334 s) when it starts.

#include "engine/core/component.h"

namespace game {

class QualitySettingsAdjusterScript : public engine::Component {
public:
    float currentFrameRate = 0;
    float timerForFPS_Low = 5;

    static constexpr float kPhysicsStep_s = 0.0334f;
    static constexpr float kLowFrameRate = 5.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void GetOriginalResolution();
    void AdjustResolution();
    // Button handlers.
    void ResetTimeLeft();
    void UseOptimalResolution();
    void UseOriginalResolution();
    void QualityChange();

    int stepsApplied() const { return counter; }
    float secondsBelowThreshold() const { return timer; }

private:
    float updateRate = 1;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    int counter = 0;
    float timer = 0;
    float screenWidth = 0;
    float screenHeight = 0;
};

}  // namespace game
