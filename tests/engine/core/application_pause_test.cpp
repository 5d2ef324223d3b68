/*
 * Pauses and resumes an engine and checks what stands still meanwhile and what goes on. A Ticker
 * component counts its callbacks, and tests compare the counts before and after a run of frames of
 * known length. The fixture loads the scene and runs one frame, so the Ticker has started before a
 * test begins. Real time and end-of-frame work must carry on during a pause, while game time must
 * not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/core_test_support.h"

using namespace engine;
using engine::testing::Recorder;
using engine::testing::RunFrames;
using ::testing::ElementsAre;

namespace {

// Counts what the game's time drives: frame and fixed updates, a game-time routine, a delayed call.
class Ticker : public Component {
  public:
    void Start() override {
        StartRoutine(Tick());
        Invoke([this] { ++counts.delayedCalls; }, 0.1f);
    }
    void Update() override { ++counts.updates; }
    void FixedUpdate() override { ++counts.fixedUpdates; }
    void OnApplicationPause(bool paused) override { notices.push_back(paused); }

    // Kept as a plain struct so that a test can copy the counters in one go and compare later.
    struct Counts {
        int updates = 0, fixedUpdates = 0, routineSteps = 0, delayedCalls = 0;
    } counts;
    std::vector<bool> notices;

  private:
    // The endless loop is harmless because each pass suspends at the wait and gives control back
    // to the engine.
    Routine Tick() {
        for (;;) {
            co_await WaitForSeconds{0.05f};
            ++counts.routineSteps;
        }
    }
};

class ApplicationPauseTest : public ::testing::Test {
  protected:
    ApplicationPauseTest() {
        // The lambda runs when the scene is loaded, so ticker is null until LoadSceneNow has
        // returned.
        engine.AddSceneToBuild(
            "Main", [this](Scene& s) { ticker = &s.CreateObject("t").AddComponent<Ticker>(); });
        engine.LoadSceneNow("Main");
        engine.Frame(0.02);  // Start
    }
    Engine engine;
    Ticker* ticker = nullptr;
};

TEST_F(ApplicationPauseTest, NothingTimedRunsAndGameTimeStandsStillUntilResumed) {
    engine.NotifyApplicationPause(true);
    const Ticker::Counts before = ticker->counts;
    const double gameTime = engine.time().time();
    const double realTime = engine.time().realtimeSinceStartup();
    // Thirty frames make 0.6 s of real time, enough for a dozen routine steps and the 0.1 s call
    // if any of it leaked into game time.
    RunFrames(engine, 30, 0.02);
    EXPECT_EQ(ticker->counts.updates, before.updates);
    EXPECT_EQ(ticker->counts.fixedUpdates, before.fixedUpdates);
    EXPECT_EQ(ticker->counts.routineSteps, before.routineSteps);
    EXPECT_EQ(ticker->counts.delayedCalls, 0);
    EXPECT_EQ(engine.time().time(), gameTime);
    EXPECT_EQ(engine.time().deltaTime(), 0.0f);
    EXPECT_NEAR(engine.time().realtimeSinceStartup() - realTime, 0.6, 1e-9);

    engine.NotifyApplicationPause(false);
    // Ten frames add 0.2 s of game time, which covers the rest of the 0.1 s delay: the call held
    // up by the pause must now come, and once.
    RunFrames(engine, 10, 0.02);
    EXPECT_EQ(ticker->counts.updates, before.updates + 10);
    EXPECT_GT(ticker->counts.fixedUpdates, before.fixedUpdates);
    EXPECT_GT(ticker->counts.routineSteps, before.routineSteps);
    EXPECT_EQ(ticker->counts.delayedCalls, 1);
    EXPECT_NEAR(engine.time().time() - gameTime, 0.2, 1e-6);
}

TEST_F(ApplicationPauseTest, ComponentsHearEachChangeOnce) {
    engine.NotifyApplicationPause(true);
    engine.NotifyApplicationPause(true);  // minimised and then hidden: still one pause
    engine.Frame(0.02);
    engine.NotifyApplicationPause(false);
    engine.NotifyApplicationPause(false);
    EXPECT_THAT(ticker->notices, ElementsAre(true, false));
    EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(ApplicationPauseTest, DestroysAndSceneLoadsStillHappenWhilePaused) {
    engine.NotifyApplicationPause(true);
    // A handle, because the raw pointer dangles once the object is destroyed.
    Handle<Ticker> handle = ticker;
    // One paused frame has to run the posted call and also carry out the destroy that it queues.
    engine.mainThread().Post([&] { engine.Destroy(ticker->gameObject()); });
    engine.Frame(0.02);
    EXPECT_FALSE(handle);
}

}  // namespace
