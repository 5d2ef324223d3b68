/*
 * Freezes the scene and compares what stops with what carries on. Component updates, fixed
 * updates, delayed calls and game time stand still, while calls posted to the main thread and the
 * overlay system keep running on unscaled time. The fixture runs one frame first, so the ticker
 * has started before a test freezes anything. Freezes are counted, and pausing the application
 * stops the overlay as well.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "tests/engine/core/core_test_support.h"

using namespace engine;
using engine::testing::RunFrames;

namespace {

// What the game's time drives: frame and fixed updates and a delayed call.
class Ticker : public Component {
  public:
    void Start() override {
        Invoke([this] { ++delayedCalls; }, 0.1f);
    }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    int updates = 0, fixedUpdates = 0, delayedCalls = 0;
};

// An overlay that adds up the unscaled time it was given.
class Overlay : public EngineSystem {
  public:
    void OverlayUpdate(Engine& engine) override {
        ++updates;
        seconds += engine.time().unscaledDeltaTime();
    }
    int updates = 0;
    double seconds = 0;
};

class SceneFreezeTest : public ::testing::Test {
  protected:
    SceneFreezeTest() {
        // The engine takes ownership and hands back a reference, so this pointer is good for as
        // long as the engine keeps the system.
        overlay = &engine.AddSystem(std::make_unique<Overlay>());
        engine.AddSceneToBuild(
            "Main", [this](Scene& s) { ticker = &s.CreateObject("t").AddComponent<Ticker>(); });
        engine.LoadSceneNow("Main");
        engine.Frame(0.02);
    }
    Engine engine;
    Ticker* ticker = nullptr;
    Overlay* overlay = nullptr;
};

TEST_F(SceneFreezeTest, NothingOfTheSceneRunsAndGameTimeStandsStillWhileTheOverlayCounts) {
    engine.FreezeScene();
    // A copy of the component serves as a snapshot of its counters.
    const Ticker before = *ticker;
    const double gameTime = engine.time().time();
    const int overlayBefore = overlay->updates;
    // Dropping what earlier frames added makes the sum cover just the 30 frames below: 30 times
    // 0.02 s is 0.6 s.
    overlay->seconds = 0;
    bool posted = false;
    engine.mainThread().Post([&] { posted = true; });
    RunFrames(engine, 30, 0.02);

    EXPECT_EQ(ticker->updates, before.updates);
    EXPECT_EQ(ticker->fixedUpdates, before.fixedUpdates);
    EXPECT_EQ(ticker->delayedCalls, 0);
    EXPECT_EQ(engine.time().time(), gameTime);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_TRUE(posted) << "posted calls still run under a frozen scene";
    EXPECT_EQ(overlay->updates - overlayBefore, 30);
    EXPECT_NEAR(overlay->seconds, 0.6, 1e-5);

    engine.ThawScene();
    RunFrames(engine, 10, 0.02);
    EXPECT_EQ(ticker->updates, before.updates + 10);
    // The 0.1 s delay was still pending at the freeze; it wasn't lost, and the 0.2 s after the
    // thaw let it fire once.
    EXPECT_EQ(ticker->delayedCalls, 1);
    EXPECT_NEAR(engine.time().time() - gameTime, 0.2, 1e-6);
}

TEST_F(SceneFreezeTest, FreezesNestAndThePausedApplicationGivesTheOverlayNoTime) {
    engine.FreezeScene();
    engine.FreezeScene();
    // Two freezes minus one thaw leaves one in force, so the scene stays frozen until the second
    // thaw.
    engine.ThawScene();
    EXPECT_TRUE(engine.sceneFrozen());
    engine.NotifyApplicationPause(true);
    const int overlayBefore = overlay->updates;
    RunFrames(engine, 5, 0.02);
    EXPECT_EQ(overlay->updates, overlayBefore);
    engine.NotifyApplicationPause(false);
    engine.ThawScene();
    EXPECT_FALSE(engine.sceneFrozen());
}

}  // namespace
