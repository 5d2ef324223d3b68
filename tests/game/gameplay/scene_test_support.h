#pragma once
// A one-scene engine for component tests: the test fills the scene, loads it and steps frames.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"

namespace game::testing {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() { engine.AddSceneToBuild("Test", [this](engine::Scene& s) { build(s); }); }

    void Load(std::function<void(engine::Scene&)> content) {
        build = std::move(content);
        engine.LoadSceneNow("Test");
    }
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    engine::Engine engine;

private:
    std::function<void(engine::Scene&)> build = [](engine::Scene&) {};
};

}  // namespace game::testing
