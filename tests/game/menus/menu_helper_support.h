#pragma once
// A bare engine with one scene built by the test, stepped a frame of `frame_s` at a time.

#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace game::menutest {

class HelperFixture {
  public:
    void Load(const std::function<void(engine::Scene&)>& build) {
        engine.AddSceneToBuild("Test", build);
        engine.LoadSceneNow("Test");
    }
    // Frames of `frame_s` until `seconds` of real time have passed.
    void Step(double seconds, double frame_s = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += frame_s) engine.Frame(frame_s);
    }
    engine::Engine engine;
};

}  // namespace game::menutest
