#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/engine.h"
#include "tests/engine/core/core_test_support.h"

namespace engine {
namespace {

// Holds the thread for at least `ms` of wall-clock time, so the phase it runs in must report at least that.
void Occupy(double ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(ms);
    while (std::chrono::steady_clock::now() < until) {
    }
}

class BusySystem : public EngineSystem {
public:
    void FixedStep(Engine&, float) override { Occupy(kPhysicsMs); }
    void Render(Engine&) override { Occupy(kRenderMs); }
    static constexpr double kPhysicsMs = 1.0, kRenderMs = 2.0;
};

class BusyComponent : public Component {
public:
    void FixedUpdate() override { Occupy(kFixedMs); }
    void Update() override { Occupy(kUpdateMs); }
    static constexpr double kFixedMs = 1.0, kUpdateMs = 1.5;
};

struct FrameStatsTest : ::testing::Test {
    FrameStatsTest() {
        TimeSettings time;
        time.fixedDeltaTime = 0.02f;
        engine = std::make_unique<Engine>(EngineDef{{}, time});
        engine->AddSystem(std::make_unique<BusySystem>());
        engine->AddSceneToBuild("Main", [](Scene& s) { s.CreateObject("Busy").AddComponent<BusyComponent>(); });
        engine->LoadSceneNow("Main");
        engine->Frame(0.0);  // Starts
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(FrameStatsTest, EachPhaseHoldsItsOwnWork) {
    engine->Frame(0.041);  // two fixed steps of 20 ms
    const FrameStats& s = engine->lastFrameStats();
    EXPECT_EQ(s.fixedSteps, 2);
    EXPECT_GE(s.fixedLogicMs, 2 * BusyComponent::kFixedMs);
    EXPECT_GE(s.physicsMs, 2 * BusySystem::kPhysicsMs);
    EXPECT_GE(s.updateLogicMs, BusyComponent::kUpdateMs);
    EXPECT_GE(s.renderMs, BusySystem::kRenderMs);
    EXPECT_DOUBLE_EQ(s.gameLogicMs(), s.fixedLogicMs + s.updateLogicMs);
}

TEST_F(FrameStatsTest, EveryFrameStartsFromZero) {
    engine->Frame(0.041);
    engine->Frame(0.0);  // no fixed step owed: nothing may be left over from the last frame
    const FrameStats& s = engine->lastFrameStats();
    EXPECT_EQ(s.fixedSteps, 0);
    EXPECT_EQ(s.physicsMs, 0.0);
    EXPECT_EQ(s.fixedLogicMs, 0.0);
    EXPECT_GE(s.renderMs, BusySystem::kRenderMs);
}

}  // namespace
}  // namespace engine
