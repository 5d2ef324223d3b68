// The remote advert switches through the real remote-settings service and a server on 127.0.0.1
// that each test starts: the start-up check, the two-stage fetch chain and where it ends, the
// switches' defaults and remote values, and the one-manager rule. Outcomes wait on real sockets,
// but nothing is timed: the loops only wait for a line that must come.

#include "game/ads/remote_config_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/services_init.h"
#include "packages/remote_config/remote_config.h"
#include "packages/remote_config/remote_config_server.h"
#include "tests/game/ads/ads_test_world.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using game::RemoteConfigManager;
using pkg::remote_config::DependencyStatus;
using pkg::remote_config::RemoteConfig;
using pkg::remote_config::RemoteConfigServer;

// The service's clock is set to this instant, 08:00 UTC on 25 December 2026, and kLoaded spells
// the same instant out as the last fetch time. Change one and the other must follow.
const engine::UtcTime kStart{std::chrono::sys_days{std::chrono::year{2026} / 12 / 25} + 8h};
constexpr const char* kLoaded =
    "Remote data loaded and ready for use. Last fetch time 2026-12-25 08:00:00 UTC.";
constexpr const char* kUnsuccessful = "FetchComplete was unsuccessful\nLastFetchStatus: Failure";

// Each test gets an empty directory holding the served values file and, under data, what the
// service stores. At most one server is kept at a time. A test builds its World as a local, so the
// engine is gone before the fixture removes the directory.
class RemoteConfigManagerTest : public ::testing::Test {
  protected:
    RemoteConfigManagerTest() {
        // The process id keeps test processes that run side by side out of each other's files. The
        // directory is emptied first, because an earlier process may have had the same id.
        dir_ = fs::temp_directory_path() / ("remote_manager_test_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    ~RemoteConfigManagerTest() override { fs::remove_all(dir_); }

    // A server on a free port answering `values` with `status`.
    int Serve(const std::string& values, int status = 200) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before the server starts.
        std::ofstream(dir_ / "values.json") << values;
        pkg::remote_config::RemoteConfigServerDef def;
        def.valuesFile = dir_ / "values.json";
        def.status = status;
        server_ = std::make_unique<RemoteConfigServer>(def);
        std::string problem;
        // This function returns a value, so ASSERT_TRUE cannot be used here. A failed start is
        // recorded with its reason and the port is still returned.
        EXPECT_TRUE(server_->Start(problem)) << problem;
        return server_->port();
    }
    // A port nothing listens on: one a server had a moment ago.
    int ClosedPort() {
        // Starting a real server is how a free port is found. Afterwards server_ is null, so a
        // test that uses this must not ask server_ for its port or its request count.
        const int port = Serve("{}");
        server_.reset();
        return port;
    }

    // One start of the game: the service on a stepped calendar clock and scenes that hold the
    // manager and its start-up check.
    struct World {
        World(int port, const fs::path& dataDir,
              DependencyStatus dependencies = DependencyStatus::Available) {
            auto clock = std::make_unique<engine::SteppedUtcClock>(kStart);
            // The clock goes in before the service is added, so the service never runs on another
            // time.
            engine.SetUtcClock(std::move(clock));
            pkg::remote_config::RemoteConfigSettings s;
            s.httpAddress = {"127.0.0.1", port, "/remote-config"};
            s.address = "http://127.0.0.1:" + std::to_string(port) + "/remote-config";
            s.connectTimeout_s = 2;
            s.readTimeout_s = 5;
            s.dependencies = dependencies;
            // The engine takes ownership of the service and hands back a reference, so this
            // pointer is good for as long as the engine beside it lives.
            remote = &engine.AddSystem(std::make_unique<RemoteConfig>(
                engine, pkg::remote_config::RemoteConfigDef{s, dataDir}));
        }
        // Loads a scene holding a manager with its check (as the first scene of a run has).
        void LoadSceneWithManager(const std::string& name, bool withManager = true) {
            // The flag is captured by value because the engine keeps the builder and runs it at
            // the load, not here.
            engine.AddSceneToBuild(name, [withManager](engine::Scene& scene) {
                engine::GameObject& object = scene.CreateObject("RemoteConfig");
                if (withManager) object.AddComponent<RemoteConfigManager>();
                object.AddComponent<game::ServicesInit>();
            });
            engine.LoadSceneNow(name);
            engine.Frame(1.0 / 60);
        }
        // Frames until the log has `line`; a frame each millisecond of wall time, at most 20 s.
        bool FramesUntil(const engine::log::Capture& log, const std::string& line) {
            // The log is looked at before each frame, so a line that is already there costs no
            // frame. Callers must create their Capture before the step that logs the line.
            for (int i = 0; i < 20000 && !log.Contains(line); ++i) {
                engine.Frame(1.0 / 60);
                // The sleep gives the socket traffic real time to progress. Game time moves on by
                // 1/60 s a frame whatever the wall clock does.
                std::this_thread::sleep_for(1ms);
            }
            return log.Contains(line);
        }
        // A few more frames, for anything the chain would still do.
        void Settle() {
            for (int i = 0; i < 20; ++i) {
                engine.Frame(1.0 / 60);
                std::this_thread::sleep_for(1ms);
            }
        }
        int Journaled(const std::string& entry) const {
            int n = 0;
            // rfind with position 0 matches only at the start of a line. So "call Activate" does
            // not count a "call FetchAndActivate" line, and "call Fetch " with its trailing space
            // does not either.
            for (const std::string& line : remote->journal()) n += line.rfind(entry, 0) == 0;
            return n;
        }

        engine::Engine engine;
        RemoteConfig* remote = nullptr;
    };

    fs::path dir_;
    std::unique_ptr<RemoteConfigServer> server_;
};

TEST_F(RemoteConfigManagerTest, TheChainFetchesTwiceAndPutsTheRemoteSwitchesInForce) {
    // The background switch is left out on purpose, so the test can see a default standing beside
    // two fetched values.
    Serve(R"({"KVL318_showOpenapp": false, "KVL318_interstitial_play": false})");
    World world(server_->port(), dir_ / "data");
    engine::log::Capture log;
    world.LoadSceneWithManager("Start");
    ASSERT_TRUE(world.FramesUntil(log, kLoaded));

    const std::string lines[] = {"Remote config Activated: True", "Fetching data...", kLoaded};
    auto at = log.Lines().begin();
    for (const std::string& line : lines) {
        // Each search begins where the last one ended, which is what checks the order. Once a line
        // is missing, the iterator stays at the end and the later lines fail too.
        at = std::find(at, log.Lines().end(), line);
        EXPECT_NE(at, log.Lines().end()) << "in order: " << line;
    }
    EXPECT_EQ(server_->received(), 2) << "the second fetch ignores the young cache";
    EXPECT_FALSE(world.remote->GetBoolean(game::kShowOpenAppSwitch));
    EXPECT_TRUE(world.remote->GetBoolean(game::kShowOpenAppBackgroundSwitch)) << "the default";
    EXPECT_FALSE(world.remote->GetBoolean(game::kInterstitialPlaySwitch));
}

TEST_F(RemoteConfigManagerTest, TheDefaultsHoldUntilAFetchedValueIsActive) {
    World world(ClosedPort(), dir_ / "data");
    // An unknown key reads as false. The defaults are all true, so the checks after the load can
    // tell a registered default from nothing at all.
    EXPECT_FALSE(world.remote->GetBoolean(game::kShowOpenAppSwitch)) << "nothing registered yet";
    engine::log::Capture log;
    world.LoadSceneWithManager("Start");
    // Waiting for the failure line means that fetching is over when the defaults are read, not
    // merely still under way.
    ASSERT_TRUE(world.FramesUntil(log, kUnsuccessful));
    for (const char* key : {game::kShowOpenAppSwitch, game::kShowOpenAppBackgroundSwitch,
                            game::kInterstitialPlaySwitch})
        EXPECT_TRUE(world.remote->GetBoolean(key)) << key;
}

// Every way the chain ends early: the line that ends it, and what was never done.
TEST_F(RemoteConfigManagerTest, AChainThatCannotCompleteEndsWithItsLineAndActivatesNothing) {
    struct Case {
        const char* name;
        bool serverDown;
        int status;
        DependencyStatus dependencies;
        const char* endLine;
        int fetches;  // requests the service made
    };
    // The first two cases expect two requests, one from FetchAndActivate and one from the explicit
    // Fetch, since a failed first stage does not stop the second. With dependencies missing the
    // chain ends before either.
    const Case cases[] = {
        {"server down", true, 200, DependencyStatus::Available, kUnsuccessful, 2},
        {"server refuses", false, 503, DependencyStatus::Available, kUnsuccessful, 2},
        {"dependencies missing", false, 200, DependencyStatus::UnavailableMissing,
         "[remote config] error: Could not resolve all dependencies: unavailableMissing", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values stored by one case must not be found by the next, so each starts with no data
        // directory.
        fs::remove_all(dir_ / "data");
        const int port =
            c.serverDown ? ClosedPort() : Serve(R"({"KVL318_showOpenapp": false})", c.status);
        World world(port, dir_ / "data", c.dependencies);
        engine::log::Capture log;
        world.LoadSceneWithManager("Start");
        ASSERT_TRUE(world.FramesUntil(log, c.endLine));
        world.Settle();
        // The trailing space in the second entry keeps the FetchAndActivate line from being
        // counted twice.
        EXPECT_EQ(world.Journaled("call FetchAndActivate") + world.Journaled("call Fetch "),
                  c.fetches);
        EXPECT_EQ(world.Journaled("call SetDefaults"), c.fetches > 0 ? 1 : 0);
        EXPECT_EQ(world.Journaled("call Activate"), 0);
        EXPECT_FALSE(log.Contains("Remote data loaded"));
        if (c.fetches > 0) {
            EXPECT_TRUE(log.Contains("Remote config Activated: True"))
                << "the first stage completes, unsuccessfully";
            EXPECT_TRUE(log.Contains("Fetching data...")) << "the second fetch is still made";
        }
        // Read this as two cases. With 2 fetches the right side is false, so the switch must be
        // true, its default, even though the refusing server holds false. With 0 fetches the right
        // side is true, so the switch must be false, as nothing was registered.
        EXPECT_NE(world.remote->GetBoolean(game::kShowOpenAppSwitch), c.fetches == 0)
            << "the defaults, or nothing registered";
        server_.reset();
    }
}

TEST_F(RemoteConfigManagerTest, OneManagerSurvivesScenesAndALaterOneGoesWithItsCheck) {
    Serve(R"({"KVL318_showOpenapp": false})");
    World world(server_->port(), dir_ / "data");
    engine::log::Capture log;
    world.LoadSceneWithManager("Start");
    RemoteConfigManager* first = RemoteConfigManager::Instance(world.engine);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(world.FramesUntil(log, kLoaded));

    // The second scene brings its own manager and its own check. Both must go, leaving the first
    // manager as the only one and the request count at the first chain's two.
    world.LoadSceneWithManager("Menu");
    world.Settle();
    EXPECT_EQ(RemoteConfigManager::Instance(world.engine), first) << "kept through the load";
    EXPECT_EQ(world.engine.FindObjectsOfType<RemoteConfigManager>().size(), 1u);
    EXPECT_EQ(server_->received(), 2) << "the chain runs once per run";
}

TEST_F(RemoteConfigManagerTest, ACheckWithNoManagerRegisteredStartsNothing) {
    Serve("{}");
    World world(server_->port(), dir_ / "data");
    engine::log::Capture log;
    world.LoadSceneWithManager("Start", /*withManager=*/false);
    world.Settle();
    // This shows that the check did run and found its dependencies. The zeros below therefore come
    // from the absent manager, not from a check that never happened.
    EXPECT_EQ(world.Journaled("event DependencyStatus available"), 1);
    EXPECT_EQ(world.Journaled("call SetDefaults"), 0);
    EXPECT_EQ(server_->received(), 0);
}

TEST_F(RemoteConfigManagerTest, FetchDataAsyncHandsOutAPendingTaskThatCompletesLater) {
    Serve(R"({"KVL318_showOpenapp": false})");
    World world(server_->port(), dir_ / "data");
    // The scene has no ServicesInit, so the direct call below is what starts the fetch.
    world.engine.AddSceneToBuild("Start", [](engine::Scene& scene) {
        scene.CreateObject("RemoteConfig").AddComponent<RemoteConfigManager>();
    });
    world.engine.LoadSceneNow("Start");
    engine::log::Capture log;
    // The handle is const and never assigned again, yet it reports completion later: it looks at
    // state shared with the running fetch.
    const game::RemoteFetchTask task =
        RemoteConfigManager::Instance(world.engine)->FetchDataAsync();
    EXPECT_FALSE(task.IsCompleted()) << "never inside the call";
    ASSERT_TRUE(world.FramesUntil(log, "Remote data loaded"));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result().succeeded);
    EXPECT_FALSE(world.remote->GetBoolean(game::kShowOpenAppSwitch)) << "activated";
}

// The chain's end starts the first start-advert load; the switch is read at that load. The
// world has the advert services with the app-open manager beside the remote-settings manager.
TEST_F(RemoteConfigManagerTest, FreshValuesStartTheStartAdvertLoadThatTheirSwitchAllows) {
    struct Case {
        const char* name;
        // A string rather than a pointer, so that empty can stand for a server that is down.
        std::string values;  // served; none: the server is down
        int startLoads;
    };
    // Only the start switch decides the load, so turning either of the others off still gives 1.
    // With the server down the switch keeps its default, but the chain never reaches the end that
    // starts a load, hence 0.
    const Case cases[] = {
        {"switch on", R"({"KVL318_showOpenapp": true})", 1},
        {"switch off", R"({"KVL318_showOpenapp": false})", 0},
        {"background switch off", R"({"KVL318_showOpenapp_Background": false})", 1},
        {"interstitial switch off", R"({"KVL318_interstitial_play": false})", 1},
        {"server down", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_ / "data");
        const int port = c.values.empty() ? ClosedPort() : Serve(c.values);
        game::testing::AdsGameWorld world;
        pkg::remote_config::RemoteConfigSettings s;
        s.httpAddress = {"127.0.0.1", port, "/remote-config"};
        s.address = "http://127.0.0.1:" + std::to_string(port) + "/remote-config";
        world.engine.AddSystem(std::make_unique<RemoteConfig>(
            world.engine, pkg::remote_config::RemoteConfigDef{s, dir_ / "data"}));
        // Must be set before Load, which builds the adverts object. The unit name is the mark by
        // which this manager's loads are found in the journal below.
        world.addToAdverts = [](engine::GameObject& adverts) {
            adverts.AddComponent<game::AppOpenAdManager>().startAdUnitId = "start-unit";
        };
        engine::log::Capture log;
        world.Load("Start", [](engine::Scene& scene) {
            engine::GameObject& object = scene.CreateObject("RemoteConfig");
            object.AddComponent<RemoteConfigManager>();
            object.AddComponent<game::ServicesInit>();
        });
        // Only the opening of each line is matched, so the fetch time does not matter in this
        // world.
        const std::string end =
            c.values.empty() ? "FetchComplete was unsuccessful" : "Remote data loaded";
        for (int i = 0; i < 20000 && !log.Contains(end); ++i) {
            world.Frame();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_TRUE(log.Contains(end));
        // The load follows the chain's end, so the world runs on a little before the journal is
        // read. This also gives an unwanted load the chance to show up in the cases that expect 0.
        world.Run(1);
        int startLoads = 0;
        // The trailing space after the unit name keeps out units whose names merely begin the same
        // way.
        for (const pkg::ads::JournalLine& line : world.services->mobileAds().journal().lines())
            startLoads += line.text.rfind("LoadAppOpenAd unit=start-unit ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(startLoads, c.startLoads);
        server_.reset();
    }
}

}  // namespace
