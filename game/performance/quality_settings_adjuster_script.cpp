#include "game/performance/quality_settings_adjuster_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/device.h"
#include "engine/core/engine.h"

namespace game {

namespace {
constexpr float kSteps[] = {0.95f, 0.90f, 0.85f, 0.80f};
}

void QualitySettingsAdjusterScript::Awake() {
    // On the desktop this stays a request: the window mode is the player's.
    engine::DeviceOf(engine()).SetFullScreen(true);
    timerForFPS_Low = 5;
    GetOriginalResolution();
}

void QualitySettingsAdjusterScript::Start() { engine().time().SetFixedDeltaTime(kPhysicsStep_s); }

void QualitySettingsAdjusterScript::GetOriginalResolution() {
    // The screen, not the resolution drawn at: that may already be a step down from an earlier
    // scene, and steps taken from it would compound past the 80 % floor.
    const engine::Resolution r = engine::DeviceOf(engine()).screenSize();
    screenWidth = static_cast<float>(r.width);
    screenHeight = static_cast<float>(r.height);
}

void QualitySettingsAdjusterScript::Update() {
    const float dt = engine().time().deltaTime();
    const float scale = engine().time().timeScale();
    timeleft -= dt;
    accum += scale / dt;  // 0/0 while paused: a NaN interval that never counts as low
    ++frames;
    if (timeleft <= 0) {
        currentFrameRate = accum / static_cast<float>(frames);
        timeleft = 1 / updateRate;
        accum = 0;
        frames = 0;
    }
    if (!(currentFrameRate < kLowFrameRate)) return;
    timer += dt;
    if (timer < timerForFPS_Low) return;
    timer = 0;
    if (counter < 4) AdjustResolution();
}

void QualitySettingsAdjusterScript::AdjustResolution() {
    if (counter < 0 || counter >= 4) return;
    engine::Device& device = engine::DeviceOf(engine());
    GetOriginalResolution();  // the window may have been resized since: a step is a share of it now
    // Steps lower what the quality level chose (half the screen on small-memory devices), never
    // raise it: at full share they are 95..80 % of the screen.
    const float step = kSteps[counter] * std::min(1.0f, device.qualityRenderScale());
    const int w = static_cast<int>(std::floor(screenWidth * step));
    const int h = static_cast<int>(std::floor(screenHeight * step));
    device.SetResolution(w, h, false);
    ++counter;
}

void QualitySettingsAdjusterScript::ResetTimeLeft() { timeleft = 1 / updateRate; }

void QualitySettingsAdjusterScript::UseOptimalResolution() {
    auto& prefs = engine().prefs();
    if (prefs.HasKey("ScreenResolutionWidth"))
        engine::DeviceOf(engine()).SetResolution(prefs.GetInt("ScreenResolutionWidth"),
                                                 prefs.GetInt("ScreenResolutionHeight"), false);
}

void QualitySettingsAdjusterScript::UseOriginalResolution() {
    auto& prefs = engine().prefs();
    if (prefs.HasKey("GotOriginals"))
        engine::DeviceOf(engine()).SetResolution(prefs.GetInt("OriginalResolutionWidth"),
                                                 prefs.GetInt("OriginalResolutionHeight"), false);
}

void QualitySettingsAdjusterScript::QualityChange() {
    auto& prefs = engine().prefs();
    if (prefs.HasKey("GotOriginals")) {
        engine::DeviceOf(engine()).SetResolution(prefs.GetInt("OriginalResolutionWidth"),
                                                 prefs.GetInt("OriginalResolutionHeight"), false);
        prefs.DeleteKey("ScreenResolutionWidth");
        prefs.DeleteKey("ScreenResolutionCounter");
    }
    counter = 0;
    timer = 0;
}

}  // namespace game
