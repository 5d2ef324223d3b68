/*
 * Runs coroutines on a component and steps frames of known length to pin down when they resume and
 * what ends them. StartRoutine runs a routine up to its first wait, and later frames resume it
 * once that wait is over. The routines and tests append to the worker's steps, which the
 * assertions read as a timeline. Waits on game time follow the time scale, and deactivating or
 * destroying the object ends its routines for good. The last test checks delayed calls against the
 * same game time.
 */
#include <gtest/gtest.h>

#include "engine/core/instance_cache.h"
#include "engine/log/log.h"
#include "tests/engine/core/core_test_support.h"

using namespace engine;
using engine::testing::RunFrames;

namespace {

// A component whose routines write their progress into `steps`.
class Worker : public Component {
public:
    std::vector<std::string> steps;

    Routine Timed(float seconds) {
        steps.push_back("begin");
        co_await WaitForSeconds{seconds};
        steps.push_back("end");
    }
    Routine Realtime(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        steps.push_back("real");
    }
    // Never finishes by itself, so it shows whether something else has stopped it: one tick at the
    // start, then one per frame.
    Routine Ticker() {
        for (;;) {
            steps.push_back("tick");
            co_await NextFrame{};
        }
    }
    Routine Parent() {
        steps.push_back("parent");
        // The inner routine starts at once, so "begin" directly follows "parent"; the await then
        // holds this one until the inner one has ended.
        co_await StartRoutine(Timed(0.5f));
        steps.push_back("parent done");
    }
    Routine Faulty() {
        // Waiting first makes the throw happen inside a later Frame rather than inside
        // StartRoutine, where the caller would be on the stack.
        co_await NextFrame{};
        throw std::out_of_range("vector index 3");
    }
    Routine AfterFixed() {
        co_await WaitForFixedUpdate{};
        steps.push_back("fixed");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        engine.AddSceneToBuild("Main", [this](Scene& s) {
            object = &s.CreateObject("worker");
            worker = &object->AddComponent<Worker>();
        });
        engine.LoadSceneNow("Main");
        // This frame also leaves 0.01 s towards the next fixed step, which the fixed-step test
        // counts on.
        engine.Frame(0.01);
    }
    Engine engine;
    GameObject* object = nullptr;
    Worker* worker = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    worker->StartRoutine(worker->Timed(1));
    EXPECT_EQ(worker->steps, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, GameTimeWaitResumesOnFirstFrameAfterTheTime) {
    worker->StartRoutine(worker->Timed(1));
    // Steps of 0.25 are exact in binary, so four of them add up to exactly 1 with no rounding to
    // blur the boundary.
    RunFrames(engine, 3, 0.25);  // 0.75 s
    EXPECT_EQ(worker->steps.size(), 1u);
    engine.Frame(0.25);  // exactly 1 s later
    EXPECT_EQ(worker->steps.back(), "end");
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeButNotRealTime) {
    engine.time().SetTimeScale(0);
    worker->StartRoutine(worker->Timed(0.1f));
    worker->StartRoutine(worker->Realtime(0.1f));
    // 5 s of real time go by, far beyond both waits, yet game time hasn't moved.
    RunFrames(engine, 100, 0.05);
    EXPECT_EQ(worker->steps, (std::vector<std::string>{"begin", "real"}));
    engine.time().SetTimeScale(1);
    // Adds 0.15 s of game time, enough for the 0.1 s wait that has been on hold.
    RunFrames(engine, 3, 0.05);
    EXPECT_EQ(worker->steps.back(), "end");
}

TEST_F(RoutineTest, HalfTimeScaleDoublesTheWait) {
    engine.time().SetTimeScale(0.5f);
    worker->StartRoutine(worker->Timed(1));
    // 7 frames of 0.25 s at half scale give 0.875 s; the eighth brings it to 1 s.
    RunFrames(engine, 7, 0.25);  // 0.875 s of game time
    EXPECT_EQ(worker->steps.size(), 1u);
    engine.Frame(0.25);
    EXPECT_EQ(worker->steps.back(), "end");
}

TEST_F(RoutineTest, DeactivationStopsRoutinesDisablingTheComponentDoesNot) {
    worker->StartRoutine(worker->Ticker());
    worker->SetEnabled(false);
    RunFrames(engine, 2);
    // One tick from the start and one from each of the two frames.
    EXPECT_EQ(std::count(worker->steps.begin(), worker->steps.end(), "tick"), 3);

    object->SetActive(false);  // in the middle of the routine
    RunFrames(engine, 2);
    // Reactivating doesn't bring the routine back: the count stays at 3 because deactivation ended
    // it rather than pausing it.
    object->SetActive(true);
    RunFrames(engine, 2);
    EXPECT_EQ(std::count(worker->steps.begin(), worker->steps.end(), "tick"), 3);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    object->SetActive(false);
    EXPECT_THROW(worker->StartRoutine(worker->Ticker()), std::logic_error);
}

TEST_F(RoutineTest, DestroyStopsRoutinesAndDropsDelayedCalls) {
    int calls = 0;
    worker->StartRoutine(worker->Ticker());
    worker->Invoke([&] { ++calls; }, 0.05f);
    engine.Destroy(*object);
    RunFrames(engine, 10);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAStartedRoutineWaitsForItsEnd) {
    worker->StartRoutine(worker->Parent());
    EXPECT_EQ(worker->steps, (std::vector<std::string>{"parent", "begin"}));
    // The two frames make up the inner 0.5 s wait. The parent isn't resumed in the frame where the
    // inner routine ends but in the one after.
    RunFrames(engine, 2, 0.25);
    EXPECT_EQ(worker->steps.back(), "end");
    engine.Frame(0.25);
    EXPECT_EQ(worker->steps.back(), "parent done");
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfTheComponent) {
    worker->StartRoutine(worker->Ticker());
    worker->StartRoutine(worker->Timed(0.1f));
    worker->StopAllRoutines();
    RunFrames(engine, 20);
    EXPECT_EQ(worker->steps, (std::vector<std::string>{"tick", "begin"}));
}

TEST_F(RoutineTest, ExceptionInAStepIsLoggedAndEndsOnlyThatRoutine) {
    log::Capture capture;
    worker->StartRoutine(worker->Faulty());
    worker->StartRoutine(worker->Ticker());
    RunFrames(engine, 3);
    EXPECT_TRUE(capture.Contains("worker/")) << ::testing::PrintToString(capture.Lines());
    EXPECT_TRUE(capture.Contains("vector index 3"));
    // One tick at the start plus three frames: the neighbour's exception cost this routine
    // nothing.
    EXPECT_EQ(std::count(worker->steps.begin(), worker->steps.end(), "tick"), 4);
    EXPECT_EQ(engine.routines().RunningCount(), 1u);
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterTheNextStep) {
    // The fixture's frame left 0.01 s, so the two frames of 0.005 s bring the total to 0.015 s and
    // then to the 0.02 s a step needs.
    worker->StartRoutine(worker->AfterFixed());
    engine.Frame(0.005);  // 0.015 s accumulated: no 0.02 s step owed yet
    EXPECT_EQ(worker->steps.size(), 0u);
    engine.Frame(0.005);
    EXPECT_EQ(worker->steps, std::vector<std::string>{"fixed"});
}

TEST_F(RoutineTest, WaitUntilChecksOnLaterFrames) {
    bool open = false;
    // A coroutine stores its parameters in its own frame but reaches a lambda's captures through
    // the closure object, so the worker and the flag are passed as parameters. Both outlive the
    // routine's use of them here.
    auto routine = [](Worker& w, bool& flag) -> Routine {
        co_await WaitUntil{[&flag] { return flag; }};
        w.steps.push_back("opened");
    };
    worker->StartRoutine(routine(*worker, open));
    RunFrames(engine, 3);
    EXPECT_TRUE(worker->steps.empty());
    open = true;
    engine.Frame(0.01);
    EXPECT_EQ(worker->steps, std::vector<std::string>{"opened"});
}

TEST(DelayedCallTest, FiresAfterGameTimeNotWhilePausedAndCanBeCancelled) {
    Engine engine;
    engine.AddSceneToBuild("Main", [](Scene& s) { s.CreateObject("o").AddComponent<Worker>(); });
    engine.LoadSceneNow("Main");
    Worker* w = engine.FindObjectOfType<Worker>();
    int fired = 0, cancelled = 0;
    w->Invoke([&] { ++fired; }, 0.5f);
    // Same delay as the call above, so only the cancellation by id can explain why this one
    // doesn't fire.
    const uint64_t id = w->Invoke([&] { ++cancelled; }, 0.5f);
    w->CancelInvoke(id);
    engine.time().SetTimeScale(0);
    RunFrames(engine, 50, 0.1);
    EXPECT_EQ(fired, 0);
    engine.time().SetTimeScale(1);
    // 0.4 s of game time, still short of 0.5 s; the next frame reaches it. The 5 s spent at scale
    // 0 counted for nothing.
    RunFrames(engine, 4, 0.1);
    EXPECT_EQ(fired, 0);
    engine.Frame(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
}

}  // namespace
