/*
 * Drives the start-up, consent and splash scenes in a headless engine stepped by hand, and checks
 * when each scene gives way to the next and what it leaves in the preferences. A test prepares the
 * preferences first, then loads a scene, then advances frames, since a scene may read the store as
 * soon as it loads. Two clocks matter: the start-up pause follows game time, which the time scale
 * can stop, while the splash follows real time. Tests that need several starting states replace
 * the fixture's engine, so that nothing stored for one case reaches the next.
 */
#include "game/scenes/startup_scenes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/log.h"
#include "engine/ui/ui_rect.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/menus/splash.h"
#include "game/menus/user_consent_manager.h"
#include "game/progress/preference_keys.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

// A scene change can only be noticed after a whole frame, so this step also sets how exact the
// timing checks can be.
constexpr double kStep_s = 0.05;

class StartupScenesTest : public ::testing::Test {
  protected:
    StartupScenesTest() : engine(MakeHeadlessGame(testing::ShippedContent(), {})) {
        // Quietness belongs to the log and not to the engine, so it survives a test replacing its
        // engine, and the destructor has to switch it back for later tests.
        engine::log::SetQuiet(true);
    }
    ~StartupScenesTest() override { engine::log::SetQuiet(false); }

    // With no active scene this gives an empty name, so a comparison with a scene's name fails
    // instead of following a null pointer.
    std::string Scene() const { return engine->activeScene() ? engine->activeScene()->name() : ""; }
    // Frames of kStep_s until the active scene is `name`; the game seconds that took (or -1).
    double GameSecondsUntil(const std::string& name, double limit_s = 30) {
        // Subtracting the starting time lets a test measure from any moment, not just from a fresh
        // engine. The limit counts real seconds and the result counts game seconds, so the two
        // part ways when the time scale isn't 1. The -1 returned at the limit fails any lower
        // bound a caller checks.
        const double start = engine->time().time();
        for (double real = 0; real < limit_s; real += kStep_s) {
            engine->Frame(kStep_s);
            if (Scene() == name) return engine->time().time() - start;
        }
        return -1;
    }
    // Marks the store as written by the running version, so the splash has nothing to migrate. It
    // must be called before the splash is loaded.
    void StampVersion() {
        engine->prefs().SetString(kCurrentVersionKey, engine->def().applicationVersion);
    }

    std::unique_ptr<engine::Engine> engine;
};

TEST_F(StartupScenesTest, TheStartupSceneWaitsThreeSecondsOnTheFirstRunAndSixLater) {
    struct Case {
        const char* what;
        int termsShown;  // -1: absent
        double pause_s;
    };
    for (const Case& c : {Case{"an empty store", -1, 3}, Case{"terms answered", 1, 6}}) {
        SCOPED_TRACE(c.what);
        // A new engine for each case; otherwise the keys left by the first run would make the
        // second case start from a used store.
        engine = MakeHeadlessGame(testing::ShippedContent(), {});
        // A first run is a missing key, not a stored 0, so -1 writes nothing at all.
        if (c.termsShown >= 0) engine->prefs().SetInt(kTermsShownKey, c.termsShown);
        engine->LoadSceneNow(kStartupScene);
        EXPECT_EQ(engine->activeScene()->buildIndex(), 0);
        EXPECT_FALSE(engine->activeScene()->Find("Canvas/TermsPanel")->activeSelf())
            << "hidden at start";
        const double waited = GameSecondsUntil(kSplashScene);
        EXPECT_GE(waited, c.pause_s);
        // The pause may end partway through a frame and the scene may change in the next one,
        // hence two steps of slack: a 3 s pause must be measured between 3.0 and 3.1 s.
        EXPECT_LE(waited, c.pause_s + 2 * kStep_s);
        EXPECT_EQ(engine->activeScene()->buildIndex(), 1);
    }
}

TEST_F(StartupScenesTest, ThePauseRunsOnTheGameClockAndStandsStillWhilePaused) {
    engine->LoadSceneNow(kStartupScene);
    engine->time().SetTimeScale(0);
    // This is more than three times the first-run pause, so a wait counted in real time would
    // already have left the scene.
    for (int i = 0; i < 200; ++i) engine->Frame(kStep_s);  // 10 s of real time
    EXPECT_EQ(Scene(), kStartupScene);
    engine->time().SetTimeScale(1);
    // The measurement starts here, so a full 3 s must still be left: none of the frozen time may
    // have counted towards the pause.
    EXPECT_GE(GameSecondsUntil(kSplashScene), 3.0);
}

TEST_F(StartupScenesTest, ElsewhereTheConsentManagerHidesOnlyItsBackdropAndAnAnswerIsOnlyRecorded) {
    // In the game's build, and in one where the scene comes first (no start-up scene at all).
    for (const bool first_in_build : {false, true}) {
        SCOPED_TRACE(first_in_build ? "first in the build" : "after the start-up scene");
        // An engine with an empty definition gives this scene build index 0, the index the
        // start-up scene has in the game. The consent manager must behave as it does elsewhere in
        // both builds.
        if (first_in_build) engine = std::make_unique<engine::Engine>(engine::EngineDef{});
        // The scene builder captures these locals by reference and fills them in, so the scene may
        // only be built within this pass of the loop.
        UserConsentManager* consent = nullptr;
        engine::GameObject *background = nullptr, *panel = nullptr;
        engine->AddSceneToBuild("Elsewhere", [&](engine::Scene& s) {
            background = &s.CreateObject("Background");
            panel = &s.CreateObject("TermsPanel");
            consent = &s.CreateObject("Consent").AddComponent<UserConsentManager>();
            consent->Background = background;
            consent->TermsPanel = panel;
        });
        engine->LoadSceneNow("Elsewhere");
        for (int i = 0; i < 3; ++i) engine->Frame(kStep_s);
        EXPECT_FALSE(background->activeSelf());
        EXPECT_TRUE(panel->activeSelf()) << "the scene shows the panel when it wants to";
        EXPECT_FALSE(consent->IsInvoking());

        struct Answer {
            void (UserConsentManager::*press)();
            int stored;
        };
        // No comes first, so the Yes that follows must overwrite a stored 0 with 1. Either answer
        // marks the terms as shown.
        for (const Answer a : {Answer{&UserConsentManager::OnClickNo, 0},
                               Answer{&UserConsentManager::OnClickYes, 1}}) {
            // The previous answer hid the panel, so it is shown again to make the check below mean
            // something for the second button too.
            panel->SetActive(true);
            (consent->*a.press)();
            // The default of -1 tells a No, stored as 0, from an answer that was never written.
            EXPECT_EQ(engine->prefs().GetInt(kUserConsentKey, -1), a.stored);
            EXPECT_EQ(engine->prefs().GetInt(kTermsShownKey), 1);
            EXPECT_FALSE(panel->activeSelf());
            EXPECT_FALSE(consent->IsInvoking()) << "no scene is loaded from here";
        }
        // Ten seconds outlast even the longer 6 s start-up pause, so a delayed scene load set off
        // by an answer would show up here.
        for (int i = 0; i < 200; ++i) engine->Frame(kStep_s);
        EXPECT_EQ(Scene(), "Elsewhere");
    }
}

TEST_F(StartupScenesTest, TheSplashShowsTenLinesASecondEachOnRealTimeThenTheMenu) {
    StampVersion();
    engine->LoadSceneNow(kSplashScene);
    engine->time().SetTimeScale(0);  // real-time waits go on regardless
    // These pointers belong to objects of the splash scene, so they may be read only while that
    // scene is loaded.
    const auto* line =
        engine->activeScene()->Find("Canvas/Status/StatusLine")->GetComponent<engine::ui::Text>();
    const auto* fill = engine->activeScene()
                           ->Find("Canvas/Status/ProgressTrack/ProgressFill")
                           ->GetComponent<engine::ui::Image>();
    struct Seen {
        double at_s;
        std::string text;
        float fill;
    };
    std::vector<Seen> seen;
    // Stops just short of the 11 s at which the splash ends, so the text and the fill are still
    // there to be read after each frame.
    for (double real = 0; real < 10.9 && Scene() == kSplashScene; real += kStep_s) {
        engine->Frame(kStep_s);
        seen.push_back({engine->time().realtimeSinceStartup(), line->text, fill->fillAmount});
    }
    ASSERT_EQ(Scene(), kSplashScene);
    // The first sample was taken at the end of the first frame, so the splash began one step
    // before it.
    const double start = seen.front().at_s - kStep_s;
    for (const Seen& s : seen) {
        const double t = s.at_s - start;
        // The first second shows nothing and each later second shows the next line. At t = 0.5
        // this gives -1, an empty line and no fill; at t = 3.5 it gives 2, the third line with the
        // bar at 0.3.
        const int expected =
            static_cast<int>(std::floor(t)) - 1;  // line index shown at t, -1 before
        if (std::abs(t - std::round(t)) < kStep_s * 1.5) continue;  // at a boundary either may show
        SCOPED_TRACE(t);
        if (expected < 0) {
            EXPECT_EQ(s.text, "");
            EXPECT_EQ(s.fill, 0.0f);
        } else {
            EXPECT_EQ(s.text, kSplashLines.at(static_cast<size_t>(expected)));
            EXPECT_FLOAT_EQ(s.fill, static_cast<float>(expected + 1) / 10.0f);
        }
    }
    // Half a second more carries the splash past its end, with room for the frames the scene
    // change takes.
    for (int i = 0; i < 10 && Scene() != kMainMenuScene; ++i) engine->Frame(kStep_s);
    EXPECT_EQ(Scene(), kMainMenuScene) << "11 s after the splash started";
}

TEST_F(StartupScenesTest, TheSplashKeepsAStoredConsentAnswerAndMigratesAnotherVersionsStore) {
    struct Case {
        const char* what;
        int stored;  // -1: absent
        int after;
    };
    for (const Case& c :
         {Case{"a No stays", 0, 0}, Case{"a Yes stays", 1, 1}, Case{"never asked: yes", -1, 1}}) {
        SCOPED_TRACE(c.what);
        engine = MakeHeadlessGame(testing::ShippedContent(), {});
        StampVersion();
        // An absent answer ends up stored as yes, while a stored No must survive, so the splash
        // has to tell a missing key from a 0.
        if (c.stored >= 0) engine->prefs().SetInt(kUserConsentKey, c.stored);
        engine->LoadSceneNow(kSplashScene);
        EXPECT_EQ(engine->prefs().GetInt(kUserConsentKey, -1), c.after);
        EXPECT_EQ(engine->prefs().GetInt(kTermsShownKey), 1);
    }
    engine = MakeHeadlessGame(testing::ShippedContent(), {});
    // A version that doesn't match sets off the migration: keys the game knows keep their values
    // and the unknown one is dropped. The stored No matters here, because losing it would turn it
    // into the yes given to players never asked.
    engine->prefs().SetString(kCurrentVersionKey, "an older version");
    engine->prefs().SetInt("Coins", 640);
    engine->prefs().SetInt(kUserConsentKey, 0);
    engine->prefs().SetInt("NoLongerUsed", 3);
    engine->LoadSceneNow(kSplashScene);
    EXPECT_EQ(engine->prefs().GetString(kCurrentVersionKey), engine->def().applicationVersion);
    EXPECT_EQ(engine->prefs().GetInt("Coins"), 640);
    EXPECT_EQ(engine->prefs().GetInt(kUserConsentKey, -1), 0);
    EXPECT_FALSE(engine->prefs().HasKey("NoLongerUsed"));
}

TEST_F(StartupScenesTest, SkippingTheIntroRunsBothScenesWithoutTheirPauses) {
    engine = MakeHeadlessGame(testing::ShippedContent(), {}, nullptr, {.skipIntro = true});
    engine->LoadSceneNow(kStartupScene);
    int frames = 0, splashFrames = 0;
    // The cap on frames makes a scene that never moves on fail the check below instead of hanging
    // the test.
    while (Scene() != kMainMenuScene && frames < 40) {
        // Counted before the frame runs, so this is the number of frames that began with the
        // splash active.
        if (Scene() == kSplashScene) ++splashFrames;
        engine->Frame(kStep_s);
        ++frames;
    }
    EXPECT_EQ(Scene(), kMainMenuScene);
    EXPECT_LE(frames, 16) << "a frame or so per step, no waiting";
    // Each frame on the way is drawn and paced: the splash takes one, not one per status line.
    EXPECT_EQ(splashFrames, 1);
}

}  // namespace
}  // namespace game
