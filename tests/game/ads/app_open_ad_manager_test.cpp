// The app-open advert manager against the simulated mobile-ads service, on the steppable clocks:
// the start advert's rules (the menu reached once, the start window in game time, build indices 0
// and 1), the remote switches, the background advert on a return to the app (not after an
// interstitial, not when 4 hours old), and the one registered manager.

#include "game/ads/app_open_ad_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/utc_clock.h"
#include "engine/log/log.h"
#include "packages/remote_config/remote_config.h"
#include "tests/game/ads/ads_test_world.h"

namespace game {
namespace {

using namespace std::chrono_literals;

constexpr const char* kScenes[] = {"Start", "Splash", "Level"};  // build indices 0, 1, 2

// A world for one run of the game. The constructor prepares everything a manager may read at its
// start and loads no scene, so each test chooses which scenes to load and when.
struct AppOpenWorld : testing::AdsGameWorld {
    // The defaults describe a run in which the start advert shows; a test names just the fields it
    // changes.
    struct Setup {
        bool testMode = false;
        int32_t window_s = 30;
        bool menuReached = true;
        bool remoteConfig = true;  // the engine has remote settings, both switches on by default
        bool startSwitch = true;
        double fillRate = 1;  // of the mobile-ads network
    };

    static pkg::ads::AdSettings Settings(const Setup& setup) {
        pkg::ads::AdSettings s = testing::InstantFill();
        // Changes the mobile-ads network alone; the mediation keeps its own network, which still
        // fills at once.
        s.mobileAds.network.fillRate = setup.fillRate;
        return s;
    }

    explicit AppOpenWorld(Setup setup) : AdsGameWorld(Settings(setup)) {
        auto clock =
            std::make_unique<engine::SteppedUtcClock>(engine::UtcTime{1'800'000'000'000ms});
        // The pointer is taken before the move, since the engine owns the clock afterwards and the
        // tests still need to advance it.
        utc = clock.get();
        engine.SetUtcClock(std::move(clock));
        // Without this the engine has no remote settings at all, a case apart from a switch that
        // is off.
        if (setup.remoteConfig) {
            pkg::remote_config::RemoteConfigDef def;
            def.dataDir = std::filesystem::temp_directory_path() / "app-open-test-never-written";
            auto& remote =
                engine.AddSystem(std::make_unique<pkg::remote_config::RemoteConfig>(engine, def));
            // Only the start switch varies between tests; the background switch is on wherever
            // remote settings exist.
            remote.SetDefaults(
                {{kShowOpenAppSwitch, setup.startSwitch}, {kShowOpenAppBackgroundSwitch, true}});
        }
        // Leaving the key unset stands for a player who has never reached the menu.
        if (setup.menuReached) engine.prefs().SetInt(kFirstTimeAppOpenKey, 1);
        // Captured by value, because the hook runs at each scene load, long after the
        // constructor's parameter is gone. Every scene therefore makes a manager with the same
        // settings.
        addToAdverts = [setup](engine::GameObject& adverts) {
            auto& m = adverts.AddComponent<AppOpenAdManager>();
            m.startAdUnitId = "start-unit";
            m.backgroundAdUnitId = "background-unit";
            m.testMode = setup.testMode;
            m.timeForAppOpen = setup.window_s;
        };
    }

    // Loads the scenes of build indices 0 to `index` in turn.
    void LoadUpTo(int index) {
        // Load() adds each scene to the build as it goes, so loading them in array order is what
        // makes build indices match the positions in kScenes.
        for (int i = 0; i <= index; ++i) Load(kScenes[i]);
    }
    AppOpenAdManager& appOpen() { return *AppOpenAdManager::Instance(engine); }
    const pkg::ads::ServiceJournal& journal() { return services->mobileAds().journal(); }
    int Presented() { return journal().Count("AdDidPresentFullScreenContent"); }
    // The space after the unit id ends the match, so a count for "start-unit" would not include a
    // load for an id such as "start-unit-2".
    int Loads(const std::string& unit) {
        int n = 0;
        for (const pkg::ads::JournalLine& line : journal().lines())
            n += line.text.rfind("LoadAppOpenAd unit=" + unit + " ", 0) == 0 ? 1 : 0;
        return n;
    }
    // The player leaves the app and comes back (the window hidden, then shown).
    void LeaveAndReturn() {
        engine.NotifyApplicationPause(true);
        Run(0.5);
        engine.NotifyApplicationPause(false);
        Run(0.5);
    }
    // A start advert loaded, shown and closed, which loads the first background advert.
    void WatchStartAdvert() {
        // Relies on the default setup: scene 0, the menu reached, the switch on and the load well
        // inside the 30 s window. Otherwise no advert shows, and no close starts a background
        // load.
        LoadUpTo(0);
        appOpen().LoadAd(false);
        Run(7);  // the advert runs 5 s, then the auto viewer closes it
    }

    // Owned by the engine; valid as long as the world is.
    engine::SteppedUtcClock* utc = nullptr;
};

struct StartCase {
    const char* name;
    bool menuReached;
    int sceneIndex;
    double pausedBefore_s;  // game paused (time scale 0) this long before the load
    double loadAfter_s;     // running game time after the scenes loaded
    bool shown;
};

// The rules decide the show, not the load: every case loads once. With a 3 s window, 3.5 s of
// running time is too late, while 10 s paused plus 0.5 s running counts as about 0.5 s and is in
// time.
TEST(AppOpenAdManager, StartAdvertShowsOnlyOnTheStartScenesWithinTheWindowOnceTheMenuWasReached) {
    const StartCase cases[] = {
        {"fresh install: the menu never reached", false, 0, 0, 0.5, false},
        {"start-up scene", true, 0, 0, 0.5, true},
        {"splash scene", true, 1, 0, 0.5, true},
        {"a later scene", true, 2, 0, 0.5, false},
        {"loaded after the 3 s window", true, 0, 0, 3.5, false},
        {"the window is game time: a pause does not use it up", true, 0, 10, 0.5, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppOpenWorld world({.testMode = true, .window_s = 3, .menuReached = c.menuReached});
        world.LoadUpTo(c.sceneIndex);
        // A time scale of 0 stops game time while Run() goes on stepping frames; cases without a
        // pause run for 0 s here.
        world.engine.time().SetTimeScale(0);
        world.Run(c.pausedBefore_s);
        world.engine.time().SetTimeScale(1);
        world.Run(c.loadAfter_s);
        world.appOpen().LoadAd(false);
        // Long enough for the advert to load and open, yet short of its 5 s length, so isShowingAd
        // is still true where one was shown.
        world.Run(1);
        EXPECT_EQ(world.Loads(std::string(pkg::ads::MobileAdsService::kAppOpenTestUnitId)), 1);
        EXPECT_EQ(world.Presented(), c.shown ? 1 : 0);
        EXPECT_EQ(world.appOpen().isShowingAd, c.shown);
    }
}

// At 1 s the advert is open and nothing has closed, so there is no background load. The further 6
// s take it past its 5 s length, and the close brings the first one.
TEST(AppOpenAdManager, StartAdvertShowsOnceAndItsCloseLoadsTheFirstBackgroundAdvert) {
    AppOpenWorld world({});
    engine::log::Capture lines;
    world.LoadUpTo(0);
    world.appOpen().LoadAd(false);
    world.Run(1);
    EXPECT_EQ(world.Presented(), 1);
    EXPECT_EQ(world.Loads("start-unit"), 1);
    EXPECT_EQ(world.Loads("background-unit"), 0) << "background loads start from a close";
    world.Run(6);
    EXPECT_EQ(lines.Count("Closed app open ad"), 1);
    EXPECT_EQ(world.Loads("background-unit"), 1);
    EXPECT_NE(world.appOpen().ad, nullptr);
    EXPECT_FALSE(world.appOpen().isShowingAd);

    // A second start load is still carried out, which raises the count to 2, but its advert is not
    // presented.
    world.appOpen().LoadAd(false);
    world.Run(1);
    EXPECT_EQ(world.Loads("start-unit"), 2);
    EXPECT_EQ(world.Presented(), 1) << "one start advert per run";
    EXPECT_TRUE(lines.Contains("Displayed app open ad"));
}

struct SwitchCase {
    const char* name;
    bool testMode;
    bool remoteConfig;
    bool startSwitch;
    const char* loadedUnit;  // nullptr: no load
};

// Missing remote settings act like a switch that is off: no load. Test mode skips the switch and
// loads the test unit in place of the configured one.
TEST(AppOpenAdManager, StartLoadsFollowTheRemoteSwitchUnlessInTestMode) {
    // Kept as a named string because the table stores its c_str(), which must stay valid until the
    // loop ends.
    const std::string testUnit(pkg::ads::MobileAdsService::kAppOpenTestUnitId);
    const SwitchCase cases[] = {
        {"switch on", false, true, true, "start-unit"},
        {"switch off", false, true, false, nullptr},
        {"no remote settings", false, false, true, nullptr},
        {"test mode ignores the switch", true, true, false, testUnit.c_str()},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppOpenWorld world(
            {.testMode = c.testMode, .remoteConfig = c.remoteConfig, .startSwitch = c.startSwitch});
        world.LoadUpTo(0);
        world.appOpen().LoadAd(false);
        world.Run(1);
        // Counts loads of any unit. Together with the check for the expected unit, a total of 1
        // rules out a load of another unit beside it.
        const int loads = static_cast<int>(world.journal().Count("LoadAppOpenAd"));
        EXPECT_EQ(loads, c.loadedUnit ? 1 : 0);
        if (c.loadedUnit) {
            EXPECT_EQ(world.Loads(c.loadedUnit), 1);
        }
        EXPECT_EQ(world.appOpen().appOpenLoaded, c.loadedUnit != nullptr);
    }
}

// The failure has to be logged and leave no trace in the state: no advert held, not marked as
// loaded, and no show requested.
TEST(AppOpenAdManager, LoadFailureIsLoggedAndChangesNothing) {
    AppOpenWorld world({.fillRate = 0});
    engine::log::Capture lines;
    world.LoadUpTo(0);
    world.appOpen().LoadAd(true);
    world.Run(1);
    EXPECT_TRUE(lines.Contains("Failed to load the ad. (reason: "));
    EXPECT_EQ(world.appOpen().ad2, nullptr);
    EXPECT_FALSE(world.appOpen().appOpenLoaded);
    EXPECT_FALSE(world.appOpen().ShowAdThread);
}

// The order matters: closing the start advert loads a background advert, so one is ready at both
// returns. The first return shows nothing because interShown is set, not because an advert is
// lacking.
TEST(AppOpenAdManager, ReturnToTheAppShowsTheBackgroundAdvertButNotAfterAnInterstitial) {
    AppOpenWorld world({});
    world.WatchStartAdvert();
    ASSERT_EQ(world.Presented(), 1);

    world.manager->showInterstitialAd();
    ASSERT_TRUE(world.manager->interShown);
    world.LeaveAndReturn();  // a click-through from the interstitial and back
    world.Run(8);            // the interstitial plays out and closes
    EXPECT_EQ(world.Presented(), 1) << "the return from an interstitial shows nothing";
    EXPECT_FALSE(world.manager->interShown) << "and uses the flag up";

    engine::log::Capture lines;
    // Holding the old advert keeps its address from being reused, so the later inequality really
    // means that another advert took its place.
    const std::shared_ptr<pkg::ads::AppOpenAd> background = world.appOpen().ad;
    world.LeaveAndReturn();
    EXPECT_TRUE(lines.Contains("App State is Background"));
    EXPECT_TRUE(lines.Contains("App State is Foreground"));
    // One start advert and one background advert.
    EXPECT_EQ(world.Presented(), 2) << "the next return shows the background advert";
    // Outlasts the 5 s advert, so its close and the load that follows both happen before the
    // checks.
    world.Run(6);
    EXPECT_NE(world.appOpen().ad, background) << "shown once, then replaced";
    EXPECT_EQ(world.Loads("background-unit"), 2) << "its close loads the next one";
}

// The limit itself counts as too old: 4 h less 1 s is shown, exactly 4 h is not. A stale advert
// leads to a second start load, yet Presented() stays at 1 because the run has already had its
// start advert.
TEST(AppOpenAdManager, ABackgroundAdvertFourHoursOldIsNotShownAndAStartAdvertLoadsInstead) {
    struct AgeCase {
        std::chrono::milliseconds age;
        bool shown;
    };
    const AgeCase cases[] = {{4h - 1s, true}, {4h, false}, {5h, false}};
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.age.count()) + " ms old");
        AppOpenWorld world({});
        world.WatchStartAdvert();
        ASSERT_NE(world.appOpen().ad, nullptr);
        // Moves the clock in one step without running frames, so the advert ages by hours while
        // game time stands still.
        world.utc->Advance(c.age);
        world.LeaveAndReturn();
        EXPECT_EQ(world.Presented(), c.shown ? 2 : 1);
        EXPECT_EQ(world.Loads("start-unit"), c.shown ? 1 : 2);
    }
}

// The splash scene would allow a start advert, so the 1 s window is what stops it: the load comes
// after 2 s. No advert closes, so no background one is ever loaded. The explicit load and one for
// each of the two returns make 3.
TEST(AppOpenAdManager, InARunWithNoStartAdvertNoReturnShowsAnything) {
    AppOpenWorld world({.window_s = 1});
    world.LoadUpTo(1);
    world.Run(2);
    world.appOpen().LoadAd(false);  // too late for the window
    world.Run(1);
    world.LeaveAndReturn();
    world.LeaveAndReturn();
    EXPECT_EQ(world.Presented(), 0);
    EXPECT_EQ(world.Loads("background-unit"), 0);
    EXPECT_EQ(world.Loads("start-unit"), 3) << "each return finds no background advert";
}

// Three scenes make three managers and one must remain. The service journal shows whether a
// surplus manager got as far as initialising before it went: each setup call must appear once.
TEST(AppOpenAdManager, OneManagerSurvivesSceneLoadsAndInitialisesTheServiceOnce) {
    AppOpenWorld world({});
    world.LoadUpTo(2);  // each scene brings its own manager
    world.Run(1);
    EXPECT_EQ(world.engine.FindObjectsOfType<AppOpenAdManager>().size(), 1u);
    EXPECT_EQ(world.journal().Count("Initialize"), 1);
    EXPECT_EQ(world.journal().Count("SetRaiseAdEventsOnMainThread"), 1);
    EXPECT_TRUE(world.appOpen().isInialtized);
    EXPECT_TRUE(AppOpenAdManager::shouldShowAd);
}

}  // namespace
}  // namespace game
