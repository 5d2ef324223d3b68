/*
 * Posts calls to an engine's main-thread queue from a worker thread, from the test body, from a
 * component's Update and from inside a queued call, then steps frames by hand to see when they
 * run. A posted call waits for Frame, which runs it once, in posting order, on the thread that
 * called Frame. A call posted during Update or while the queue is running waits for the frame
 * after. The last test covers something else: replacing the engine's UTC clock.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/log/log.h"
#include "tests/engine/core/core_test_support.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Records, in Update, what the queue had done by then; posts one call from inside Update.
class Requester : public Component {
  public:
    explicit Requester(std::vector<std::string>& journal) : journal_(journal) {}
    void Update() override {
        // Later frames must add nothing, because the test compares the whole journal after its
        // second frame.
        if (posted_) return;
        posted_ = true;
        journal_.push_back("request");
        engine().mainThread().Post([this] { journal_.push_back("completed"); });
        // Written after Post has returned, so a Post that ran its call on the spot would show up
        // as "completed" ahead of this entry.
        journal_.push_back("request returned");
    }

  private:
    std::vector<std::string>& journal_;
    bool posted_ = false;
};

TEST(MainThreadQueueTest, CallsFromWorkersRunOnTheMainThreadInPostingOrder) {
    Engine engine;
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            engine.mainThread().Post([&, i] {
                // No lock guards these vectors: the worker only posts, and the pushes happen on
                // the main thread inside Frame.
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    // Joining first means all 100 calls are queued before the frame, so a single Frame has to run
    // the lot.
    worker.join();
    EXPECT_TRUE(order.empty());  // nothing runs on the worker or before the frame
    engine.Frame(0.01);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_EQ(std::count(ranOn.begin(), ranOn.end(), std::this_thread::get_id()), 100);
    EXPECT_EQ(engine.mainThread().PendingCount(), 0u);
}

TEST(MainThreadQueueTest, RunsOnceAFrameWhetherRunningPausedOrInTheBackground) {
    struct Case {
        const char* name;
        float timeScale;
        bool applicationPaused;
    };
    for (const Case& c : {Case{"running", 1.0f, false}, Case{"time scale 0", 0.0f, false},
                          Case{"application paused", 1.0f, true}}) {
        // A new engine for each case keeps the time scale and pause state of one case out of the
        // next.
        Engine engine;  // no systems: as headless as it gets
        engine.time().SetTimeScale(c.timeScale);
        engine.NotifyApplicationPause(c.applicationPaused);
        int runs = 0;
        engine.mainThread().Post([&] { ++runs; });
        engine.mainThread().Post([&] { ++runs; });
        engine.Frame(0.01);
        EXPECT_EQ(runs, 2) << c.name;
        engine.Frame(0.01);
        EXPECT_EQ(runs, 2) << c.name << ": each call runs once";
    }
}

TEST(MainThreadQueueTest, APostFromTheMainThreadNeverRunsInsideTheCallThatPostedIt) {
    Engine engine;
    std::vector<std::string> journal;
    engine.AddSceneToBuild("Main",
                           [&](Scene& s) { s.CreateObject("o").AddComponent<Requester>(journal); });
    engine.LoadSceneNow("Main");
    engine.Frame(0.01);
    EXPECT_THAT(journal, ElementsAre("request", "request returned"));
    engine.Frame(0.01);
    EXPECT_THAT(journal, ElementsAre("request", "request returned", "completed"));
}

TEST(MainThreadQueueTest, CallsPostedWhileTheQueueRunsWaitForTheNextFrame) {
    Engine engine;
    int chain = 0;
    // The lambda reaches itself through the std::function, hence the capture by reference. It
    // posts again on each run, so a queue that ran until it was empty would never return from
    // Frame.
    std::function<void()> next = [&] {
        ++chain;
        engine.mainThread().Post(next);
    };
    engine.mainThread().Post(next);
    engine.Frame(0.01);
    EXPECT_EQ(chain, 1);
    engine.Frame(0.01);
    EXPECT_EQ(chain, 2);
}

TEST(MainThreadQueueTest, AThrowingCallIsLoggedByNameAndTheRestStillRun) {
    Engine engine;
    log::Capture capture;
    bool after = false;
    // The second argument names the call in the log: the expected line is that name, a colon and
    // the exception's what().
    engine.mainThread().Post([] { throw std::runtime_error("no fill"); }, "ads: load finished");
    engine.mainThread().Post([&] { after = true; });
    engine.Frame(0.01);
    EXPECT_EQ(capture.Count("ads: load finished: no fill"), 1)
        << ::testing::PrintToString(capture.Lines());
    EXPECT_TRUE(after);
}

TEST(UtcClockTest, ASteppedClockReplacesTheMachineClock) {
    Engine engine;
    const auto machine = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(engine.utcClock().Now() - machine), std::chrono::seconds(5));

    auto stepped = std::make_unique<SteppedUtcClock>(UtcTime{std::chrono::hours(24 * 365)});
    // The reference is taken before the move because stepped is null afterwards and the engine
    // owns the clock.
    SteppedUtcClock& clock = *stepped;
    engine.SetUtcClock(std::move(stepped));
    const UtcTime loaded = engine.utcClock().Now();
    clock.Advance(std::chrono::hours(4));
    EXPECT_EQ(engine.utcClock().Now() - loaded, std::chrono::hours(4));
}

}  // namespace
