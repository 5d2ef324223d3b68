// Remote settings against a real server on 127.0.0.1 that each test starts: the fetch chain,
// every way a fetch fails, the boolean lookup's order, the cache that makes an offline start, and
// delivery through the main-thread queue. Outcomes wait on real sockets, but nothing is timed:
// the loops below only wait for an answer that must come.

#include "packages/remote_config/remote_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "packages/remote_config/remote_config_cache.h"
#include "packages/remote_config/remote_config_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using pkg::remote_config::FetchOutcome;
using pkg::remote_config::LastFetchStatus;
using pkg::remote_config::RemoteConfig;
using pkg::remote_config::RemoteConfigServer;
using pkg::remote_config::RemoteConfigServerDef;

// A component that waits for a result, to be destroyed before it comes.
class Listener : public engine::Component {};

// Midnight UTC on 25 December 2026. The stepped clock stays here until a test advances it, however
// many frames pass, so fetch times can be compared exactly.
const engine::UtcTime kStart{std::chrono::sys_days{std::chrono::year{2026} / 12 / 25}};

class RemoteConfigTest : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes that run side by side out of each other's
    // files, and clearing the folder first removes what an aborted run with the same id left
    // behind. The served values file lies outside "data", so a test can delete the game's cache
    // and keep the server's answer.
    RemoteConfigTest() {
        dir_ = fs::temp_directory_path() / ("remote_config_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        WriteValues(R"({"showStart": false, "showBackground": true, "limit": 3})");
    }
    // The body runs before the members are destroyed, so the folder goes while server_ may still
    // be running.
    ~RemoteConfigTest() override { fs::remove_all(dir_); }

    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the new text is written out before the caller goes on.
    void WriteValues(const std::string& text) const { std::ofstream(dir_ / "values.json") << text; }

    // A server on a free port; `delay_s` and `status` as the subcommand's options.
    RemoteConfigServer& Serve(double delay_s = 0, int status = 200) {
        RemoteConfigServerDef def;
        def.valuesFile = dir_ / "values.json";
        def.answerDelay_s = delay_s;
        def.status = status;
        // The assignment destroys the previous server before the new one starts. A reference
        // returned by an earlier call dangles from here on.
        server_ = std::make_unique<RemoteConfigServer>(def);
        std::string problem;
        EXPECT_TRUE(server_->Start(problem)) << problem;
        return *server_;
    }
    // A port nothing listens on: one a server had a moment ago.
    int ClosedPort() {
        // The number must be copied before the reset, which destroys the server that knows it. Any
        // server the test had running is replaced too.
        const int port = Serve().port();
        server_.reset();
        return port;
    }

    // The two address members spell one address, split and as text, and have to agree because they
    // are filled by hand here and not by the settings parser.
    pkg::remote_config::RemoteConfigSettings Settings(int port) const {
        pkg::remote_config::RemoteConfigSettings s;
        s.httpAddress = {"127.0.0.1", port, "/remote-config"};
        s.address = "http://127.0.0.1:" + std::to_string(port) + "/remote-config";
        s.connectTimeout_s = 2;
        s.readTimeout_s = 5;
        s.maxAnswer_bytes = 1000;
        return s;
    }

    // One start of the game: an engine on a stepped calendar clock with the service.
    struct Rig {
        // The engine takes ownership of the clock, so the raw pointer is taken before the move and
        // stays good as long as the engine. The clock is in place before the service is added, so
        // the service starts on kStart and not on the real time.
        Rig(const pkg::remote_config::RemoteConfigSettings& settings, const fs::path& dataDir) {
            auto clock = std::make_unique<engine::SteppedUtcClock>(kStart);
            utc = clock.get();
            engine.SetUtcClock(std::move(clock));
            remote = &engine.AddSystem(std::make_unique<RemoteConfig>(
                engine, pkg::remote_config::RemoteConfigDef{settings, dataDir}));
            // Both defaults are true while the fixture's file serves showStart as false, so
            // showStart tells which source a lookup used. Values read from a cache still win over
            // these, as the offline test shows.
            remote->SetDefaults({{"showStart", true}, {"showBackground", true}});
        }
        // Frames until `done` holds; a frame each millisecond of wall time, at most 20 s of it.
        template <class Done>
        bool FramesUntil(Done done) {
            // The condition is checked before each frame, so no frame runs if it already holds,
            // and once more after the loop, so the last frame counts too. The sleep gives the real
            // sockets time to make progress between frames.
            for (int i = 0; i < 20000 && !done(); ++i) {
                engine.Frame(1.0 / 60);
                std::this_thread::sleep_for(1ms);
            }
            return done();
        }
        // Starts the fetch and runs frames until the callback has filled the local result. If it
        // never does, the expectation fails and a default outcome is returned, so the caller isn't
        // left reading an empty optional.
        FetchOutcome FetchAndActivate() {
            std::optional<FetchOutcome> outcome;
            remote->FetchAndActivate([&](const FetchOutcome& o) { outcome = o; });
            EXPECT_TRUE(FramesUntil([&] { return outcome.has_value(); }));
            return outcome.value_or(FetchOutcome{});
        }

        // Owns the clock and the service that the two pointers below refer to. Destroying the Rig
        // therefore stands for quitting the game.
        engine::Engine engine;
        engine::SteppedUtcClock* utc = nullptr;
        RemoteConfig* remote = nullptr;
    };

    fs::path dir_;
    std::unique_ptr<RemoteConfigServer> server_;
};

TEST_F(RemoteConfigTest, FetchAndActivatePutsTheServersValuesInForce) {
    Rig rig(Settings(Serve().port()), dir_ / "data");
    EXPECT_TRUE(rig.remote->GetBoolean("showStart")) << "the default before any fetch";
    EXPECT_EQ(rig.remote->info().lastFetchStatus, LastFetchStatus::NoFetchYet);

    const FetchOutcome outcome = rig.FetchAndActivate();
    EXPECT_TRUE(outcome.succeeded) << outcome.reason;
    EXPECT_TRUE(outcome.activated);
    EXPECT_FALSE(rig.remote->GetBoolean("showStart")) << "switched off remotely";
    EXPECT_TRUE(rig.remote->GetBoolean("showBackground"));
    EXPECT_EQ(rig.remote->info().lastFetchStatus, LastFetchStatus::Success);
    // The frames run while waiting don't move the stepped clock, so the time is exactly kStart.
    EXPECT_EQ(rig.remote->info().fetchTime, kStart);
}

TEST_F(RemoteConfigTest, EveryKindOfFailedFetchSaysWhyAndChangesNoValue) {
    struct Case {
        const char* name;
        std::string values;
        double delay_s;
        int status;
        bool serverDown;
        const char* reason;  // the start of the reason
    };
    // Each row has one cause of failure. The 503 and the slow answer carry valid JSON that would
    // switch showStart off. The oversized one is valid as well, but its 29 bytes before the
    // padding, 1000 of padding and 2 after make 1031, over the limit of 1000.
    const Case cases[] = {
        {"server down", "{}", 0, 200, true, "could not connect to 127.0.0.1:"},
        {"slower than the timeout", R"({"showStart": false})", 3, 200, false,
         "no answer from 127.0.0.1:"},
        {"status 503", R"({"showStart": false})", 0, 503, false, "the server answered 503"},
        {"malformed", R"({"showStart": fals)", 0, 200, false, "malformed answer: malformed JSON"},
        {"not an object", R"([false])", 0, 200, false, "the answer is array, not an object"},
        {"oversized", R"({"showStart": false, "pad": ")" + std::string(1000, 'x') + "\"}", 0, 200,
         false, "answer longer than 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts without a cache, so the check below that no cache file exists speaks
        // for this case alone.
        fs::remove_all(dir_ / "data");
        WriteValues(c.values);
        auto settings = Settings(c.serverDown ? ClosedPort() : Serve(c.delay_s, c.status).port());
        // Far below the 3 s delay of the slow case; the other servers answer without a delay.
        settings.readTimeout_s = 0.3;
        Rig rig(settings, dir_ / "data");
        const FetchOutcome outcome = rig.FetchAndActivate();
        EXPECT_FALSE(outcome.succeeded);
        // A reverse search that may only start at 0 finds the text at the very beginning or not at
        // all. The table gives just the beginning because the port differs from run to run.
        EXPECT_EQ(outcome.reason.rfind(c.reason, 0), 0u) << outcome.reason;
        EXPECT_EQ(rig.remote->info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(rig.remote->info().failureReason, outcome.reason);
        EXPECT_TRUE(rig.remote->GetBoolean("showStart")) << "the default stays in force";
        EXPECT_FALSE(fs::exists(pkg::remote_config::RemoteConfigCacheFile(dir_ / "data")));
        // Stops this server before the next round rewrites the file it serves.
        server_.reset();
    }
}

TEST_F(RemoteConfigTest, BooleanLookupTakesActivatedThenDefaultThenFalse) {
    // The text "false" and the number 0 would both come out false if they were converted. Their
    // defaults are true, so a lookup that gives true shows that a value of another type was passed
    // over.
    WriteValues(R"({"showStart": false, "asText": "false", "asNumber": 0, "remoteOnly": true})");
    Rig rig(Settings(Serve().port()), dir_ / "data");
    rig.remote->SetDefaults({{"showStart", true},
                             {"asText", true},
                             {"asNumber", true},
                             {"defaultOnly", true},
                             {"defaultNotBool", "yes"}});
    ASSERT_TRUE(rig.FetchAndActivate().succeeded);
    const std::pair<const char*, bool> lookups[] = {
        {"showStart", false},       // activated
        {"remoteOnly", true},       // activated, no default
        {"defaultOnly", true},      // default
        {"asText", true},           // another type: the default
        {"asNumber", true},         // another type: the default
        {"defaultNotBool", false},  // a default of another type counts as none
        {"unknown", false},         // neither
    };
    for (const auto& [key, expected] : lookups)
        EXPECT_EQ(rig.remote->GetBoolean(key), expected) << key;
}

TEST_F(RemoteConfigTest, FetchedValuesWaitForActivateAndTheCacheExpirationSparesTheServer) {
    RemoteConfigServer& server = Serve();
    Rig rig(Settings(server.port()), dir_ / "data");
    std::optional<FetchOutcome> fetched;
    rig.remote->Fetch(0s, [&](const FetchOutcome& o) { fetched = o; });
    ASSERT_TRUE(rig.FramesUntil([&] { return fetched.has_value(); }));
    EXPECT_TRUE(fetched->succeeded);
    // The server said false and the default is true, so true here means the fetched values are
    // held back until Activate.
    EXPECT_TRUE(rig.remote->GetBoolean("showStart")) << "fetched, not yet activated";

    std::optional<bool> changed;
    rig.remote->Activate([&](bool c) { changed = c; });
    ASSERT_TRUE(rig.FramesUntil([&] { return changed.has_value(); }));
    EXPECT_TRUE(*changed);
    EXPECT_FALSE(rig.remote->GetBoolean("showStart"));
    // Emptied so that the next wait is for the second answer and doesn't end at once on the first.
    changed.reset();
    rig.remote->Activate([&](bool c) { changed = c; });
    ASSERT_TRUE(rig.FramesUntil([&] { return changed.has_value(); }));
    EXPECT_FALSE(*changed) << "nothing new to activate";

    // Later checks compare with this count, so they don't depend on how many requests came before.
    const int asked = server.received();
    fetched.reset();
    // The clock hasn't moved since the first fetch, so the values are 0 s old against a limit of
    // 3600 s. The fetch reports success without a request.
    rig.remote->Fetch(3600s, [&](const FetchOutcome& o) { fetched = o; });
    ASSERT_TRUE(rig.FramesUntil([&] { return fetched.has_value(); }));
    EXPECT_TRUE(fetched->succeeded);
    EXPECT_EQ(server.received(), asked) << "an hour-old cache is young enough";

    // Now the values are 7200 s old, over the limit of 3600 s, and the same call goes to the
    // server.
    rig.utc->Advance(2h);
    fetched.reset();
    rig.remote->Fetch(3600s, [&](const FetchOutcome& o) { fetched = o; });
    ASSERT_TRUE(rig.FramesUntil([&] { return fetched.has_value(); }));
    EXPECT_EQ(server.received(), asked + 1) << "two hours later it asks again";
    EXPECT_EQ(rig.remote->info().fetchTime, kStart + 2h);
}

TEST_F(RemoteConfigTest, AnOfflineStartUsesTheValuesActivatedLastTime) {
    {
        // The inner block ends the first game before the second begins, so only the data folder
        // carries anything over.
        Rig first(Settings(Serve().port()), dir_ / "data");
        ASSERT_TRUE(first.FetchAndActivate().succeeded);
        server_.reset();
    }
    Rig offline(Settings(ClosedPort()), dir_ / "data");
    EXPECT_FALSE(offline.remote->GetBoolean("showStart")) << "in force before any fetch";
    // This engine has not fetched yet, so the time can only have come from the cache.
    EXPECT_EQ(offline.remote->info().fetchTime, kStart);
    EXPECT_FALSE(offline.FetchAndActivate().succeeded);
    EXPECT_FALSE(offline.remote->GetBoolean("showStart")) << "a failed fetch keeps them";
}

TEST_F(RemoteConfigTest, ResultsComeThroughTheQueueAndSkipAReceiverThatIsGone) {
    auto settings = Settings(Serve().port());
    // The settings decide what the dependency check reports, so the test can ask for a particular
    // answer.
    settings.dependencies = pkg::remote_config::DependencyStatus::UnavailableMissing;
    Rig rig(settings, dir_ / "data");

    std::optional<pkg::remote_config::DependencyStatus> status;
    rig.remote->CheckAndFixDependencies([&](auto s) { status = s; });
    EXPECT_FALSE(status) << "not inside the call";
    // A single frame empties the queue far enough to deliver the status.
    rig.engine.Frame(1.0 / 60);
    EXPECT_EQ(status, pkg::remote_config::DependencyStatus::UnavailableMissing);

    rig.engine.AddSceneToBuild("Level", [](engine::Scene& scene) {
        scene.CreateObject("Listener").AddComponent<Listener>();
    });
    rig.engine.LoadSceneNow("Level");
    Listener* listener = rig.engine.Find("Listener")->GetComponent<Listener>();
    bool called = false;
    // The listener is passed as the receiver. No frame runs between this call and Destroy, so the
    // result can't be delivered while the listener is still there.
    rig.remote->FetchAndActivate([&](const FetchOutcome&) { called = true; }, listener);
    rig.engine.Destroy(*rig.engine.Find("Listener"));
    // Waits on the service's own status, because the callback must not come and can't be waited
    // for.
    ASSERT_TRUE(rig.FramesUntil(
        [&] { return rig.remote->info().lastFetchStatus == LastFetchStatus::Success; }));
    EXPECT_FALSE(called) << "its receiver was destroyed";
    EXPECT_FALSE(rig.remote->GetBoolean("showStart")) << "the fetch itself still counted";
    EXPECT_EQ(rig.remote->journal().back(), "dropped FetchedAndActivated ok: its receiver is gone");
}

TEST_F(RemoteConfigTest, QuittingDuringAFetchDoesNotWaitForTheAnswer) {
    RemoteConfigServer& server = Serve(/*delay_s=*/3);
    auto settings = Settings(server.port());
    // Longer than the 3 s delay, so a timeout can't be what ends the fetch.
    settings.readTimeout_s = 10;
    // Declared outside the block because the callback refers to it and must not outlive it.
    bool called = false;
    {
        Rig rig(settings, dir_ / "data");
        rig.remote->FetchAndActivate([&](const FetchOutcome&) { called = true; });
        // The request has to reach the server first; otherwise zero answers would prove nothing.
        // Leaving the block then destroys the engine in the middle of the fetch, and if that
        // waited for the answer, the count below would be 1.
        ASSERT_TRUE(rig.FramesUntil([&] { return server.received() == 1; }));
    }
    EXPECT_EQ(server.answered(), 0) << "the game was gone before the answer was sent";
    EXPECT_FALSE(called);
}

}  // namespace
