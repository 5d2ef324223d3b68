// The drawn advert's rules: when it may close, what an early close costs, what a click does,
// when its countdown runs, and the scene frozen beneath it.

#include "packages/ads/advert_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "packages/ads/mediation_service.h"
#include "packages/ads/mobile_ads_service.h"
#include "tests/packages/ads/ads_test_support.h"

namespace {

using pkg::ads::AdFormat;
using pkg::ads::AdvertShow;
using pkg::ads::AdvertTiming;
using pkg::ads::testing::AdsWorld;
using ::testing::ElementsAre;

// Builds the advert that the tests hand straight to the screen, with no service in between. The
// reward flag follows from the format alone, so a rewarded video is the one kind that pays here.
// The timing starts with the advert's length and then the moment it may first be closed, both in
// seconds.
AdvertShow Show(AdFormat format, AdvertTiming timing) {
    AdvertShow show;
    show.ad.format = format;
    show.ad.network = "Kestrel Ads";
    show.ad.creative = "Summer sale";
    show.timing = timing;
    show.paysReward = format == AdFormat::RewardedVideo;
    return show;
}

// A player at the keyboard, mouse and gamepad.
class PlayerTest : public ::testing::Test {
  protected:
    // With no auto viewer the advert stays up until the test itself presses or taps something.
    // Input is switched on for the same reason.
    PlayerTest() : world(std::nullopt, /*withInput=*/true) {}

    // Clears the last result first, so `closed` can only hold a value from the advert opened here.
    // A failed assertion leaves this helper but not the test that called it.
    void Open(AdvertShow show) {
        closed.reset();
        ASSERT_TRUE(world.screen->Present(
            show, {[this] { ++clicks; }, [this](bool watched) { closed = watched; }}));
    }
    // The frame of zero length lets the screen see the key without moving the countdown, so the
    // elapsed time stays exactly where the test left it.
    void PressEsc() {
        world.input.KeyDown(engine::input::Key::Escape);
        world.Frame(0.0);
        world.input.KeyUp(engine::input::Key::Escape);
    }
    void PressB() {
        world.input.GamepadConnected(0);
        world.input.GamepadButtonDown(0, engine::input::GamepadButton::B);
        world.Frame(0.0);
        world.input.GamepadButtonUp(0, engine::input::GamepadButton::B);
    }
    // Aims at the centre of the object's laid-out rectangle, so the object must be on the screen
    // already. A missing object ends the tap before the pointer is used. The frame has zero
    // length, as with the keys, so a tap costs no countdown time.
    void Tap(const char* object) {
        engine::GameObject* o = FindUnderAdvert(object);
        ASSERT_NE(o, nullptr) << object;
        const glm::vec2 at = world.ui->RectOf(world.engine, *o).center();
        world.input.PointerDown(engine::input::kMousePointer, at.x, at.y);
        world.Frame(0.0);
        world.input.PointerUp(engine::input::kMousePointer, at.x, at.y);
    }
    // Returns null when no advert is up. Otherwise it looks directly under the advert first and
    // then inside the give-up question, so tests can name a button without knowing its parent:
    // "AdvertGiveUp" is tried as such, then as "AdvertGiveUpQuestion/AdvertGiveUp".
    engine::GameObject* FindUnderAdvert(const char* name) {
        engine::GameObject* root = world.engine.persistentScene().Find("Advert");
        if (!root) return nullptr;
        for (const char* path : {"", "AdvertGiveUpQuestion/"}) {
            if (engine::GameObject* o = root->Find(std::string(path) + name)) return o;
        }
        return nullptr;
    }

    AdsWorld world;
    std::optional<bool> closed;  // set once closed: watched to the end?
    int clicks = 0;
};

// With a close moment of 3 s the text counts down to the button, not to the end at 5 s: 3 - 0 = 3
// at the start and 3 - 2 = 1 after two seconds.
TEST_F(PlayerTest, AnInterstitialClosesOnlyOnceItsCloseButtonShows) {
    Open(Show(AdFormat::Interstitial, {5, 3, 60}));
    world.Frame(0.0);
    EXPECT_EQ(world.screen->countdownText(), "Close in 3 s");
    EXPECT_FALSE(world.screen->closeButtonShown());
    world.Run(2.0);
    EXPECT_EQ(world.screen->countdownText(), "Close in 1 s");
    PressEsc();
    PressB();
    EXPECT_FALSE(closed.has_value()) << "Esc and B do nothing while the close button is hidden";
    world.Run(1.0);
    EXPECT_TRUE(world.screen->closeButtonShown());
    // The same button that did nothing at 2 s closes the advert at 3 s. It counts as not watched,
    // because 3 s is short of the full 5 s.
    PressB();
    EXPECT_EQ(closed, std::optional<bool>(false)) << "closed at 3 s of 5";
    EXPECT_FALSE(world.engine.sceneFrozen());
}

// The countdown of a rewarded video runs to the reward, not to the close button: after 3 s of 15
// it says 12, although closing is possible from 5 s.
TEST_F(PlayerTest, ARewardedVideoClosedEarlyAsksAndGivingUpPaysNothing) {
    Open(Show(AdFormat::RewardedVideo, {15, 5, 60}));
    world.Run(3.0);
    EXPECT_EQ(world.screen->countdownText(), "Reward in 12 s");
    // Now 6 s in, which is past the 5 s close moment, so the close button can be tapped while the
    // reward is still 9 s away.
    world.Run(3.0);
    Tap("AdvertClose");
    ASSERT_TRUE(world.screen->confirmShown());
    const double elapsed = world.screen->elapsed_s();
    world.Run(2.0);
    EXPECT_DOUBLE_EQ(world.screen->elapsed_s(), elapsed) << "the video waits for the answer";
    PressEsc();  // back: keep watching
    EXPECT_FALSE(world.screen->confirmShown());
    // Lets the video play on after the question was dismissed, to about 7 s. That is still short
    // of 15 s, so the next tap on close asks again.
    world.Run(1.0);
    Tap("AdvertClose");
    Tap("AdvertGiveUp");
    EXPECT_EQ(closed, std::optional<bool>(false));
}

// Once all 15 s have been watched there is nothing left to lose, so the same Esc that would have
// been ignored or answered with a question closes at once and reports the video as watched.
TEST_F(PlayerTest, ARewardedVideoWatchedToItsEndClosesWithItsReward) {
    Open(Show(AdFormat::RewardedVideo, {15, 5, 60}));
    world.Run(15.0);
    EXPECT_EQ(world.screen->countdownText(), "Reward earned");
    PressEsc();
    EXPECT_FALSE(world.screen->confirmShown());
    EXPECT_EQ(closed, std::optional<bool>(true));
}

// A close moment of 0 shows the button on the first frame, before any time has passed.
TEST_F(PlayerTest, AnAppOpenAdvertMayCloseAtOnce) {
    Open(Show(AdFormat::AppOpen, {5, 0, 60}));
    world.Frame(0.0);
    EXPECT_TRUE(world.screen->closeButtonShown());
    Tap("AdvertClose");
    EXPECT_TRUE(closed.has_value());
}

TEST_F(PlayerTest, AClickOnTheCardIsAClickAndTheAppGoesToTheBackgroundForASecond) {
    // This service turns the click's trip away from the app into state changes, so it has to share
    // the host and screen with the advert.
    pkg::ads::MobileAdsService mobileAds(*world.host, pkg::ads::testing::OneSureNetwork(),
                                         world.screen);
    std::vector<std::pair<std::string, double>> states;
    // Declared after `states`, so the subscription ends before the vector it writes to is
    // destroyed.
    pkg::ads::Lifetime lifetime;
    mobileAds.appStateChanged.Subscribe(lifetime, [&](const pkg::ads::AppState& state) {
        states.emplace_back(std::string(ToString(state)), world.Now());
    });
    Open(Show(AdFormat::Interstitial, {5, 3, 60}));
    world.Run(1.0);
    const double clickedAt = world.Now();
    Tap("AdvertCard");
    EXPECT_EQ(clicks, 1);
    const double elapsed = world.screen->elapsed_s();
    // Two seconds pass, of which the player is away for one, so the countdown should gain 2 - 1 =
    // 1 s. The tolerances of 0.06 s leave room for changes landing on frame steps.
    world.Run(2.0);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].first, "Background");
    EXPECT_EQ(states[1].first, "Foreground");
    EXPECT_NEAR(states[1].second - states[0].second, 1.0, 0.06);
    EXPECT_NEAR(states[0].second, clickedAt, 0.06);
    // The countdown stood still while the player was away.
    EXPECT_NEAR(world.screen->elapsed_s() - elapsed, 1.0, 0.06);
}

// The ten paused seconds must not be added later either: after the resume the elapsed time is
// still the 1 s from before the pause.
TEST_F(PlayerTest, TheCountdownRunsOnlyWhileTheApplicationRuns) {
    Open(Show(AdFormat::Interstitial, {5, 3, 60}));
    world.Run(1.0);
    world.engine.NotifyApplicationPause(true);  // minimised, or the focus went elsewhere
    world.Run(10.0);
    world.engine.NotifyApplicationPause(false);
    EXPECT_NEAR(world.screen->elapsed_s(), 1.0, 1e-4);
}

// Counts what game time drives.
class Ticker : public engine::Component {
  public:
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    int updates = 0, fixedUpdates = 0;
};

TEST(FrozenScene, GameTimeStandsStillUnderAFullScreenAdvert) {
    AdsWorld world;
    // Set when the scene is built, so it is usable only after LoadSceneNow below.
    Ticker* ticker = nullptr;
    world.engine.AddSceneToBuild(
        "Level", [&](engine::Scene& s) { ticker = &s.CreateObject("t").AddComponent<Ticker>(); });
    world.engine.LoadSceneNow("Level");
    world.Run(0.5);
    pkg::ads::MediationService service(*world.host, pkg::ads::testing::OneSureNetwork(),
                                       world.screen);
    service.Init("key", {AdFormat::Interstitial});
    service.LoadInterstitial();
    world.Run(0.5);
    service.ShowInterstitial();
    // Taken directly after the show with no frame in between, so a single update that slipped
    // through under the advert would change the counts.
    const int updates = ticker->updates, fixedUpdates = ticker->fixedUpdates;
    const double gameTime = world.engine.time().time();
    world.Run(3.0);
    EXPECT_TRUE(world.screen->IsShowing());
    EXPECT_EQ(ticker->updates, updates);
    EXPECT_EQ(ticker->fixedUpdates, fixedUpdates);
    // Compared exactly, since frozen game time must not creep by even a fraction of a frame.
    EXPECT_EQ(world.engine.time().time(), gameTime);
    world.Run(3.0);  // the auto viewer closes it at 5 s
    EXPECT_FALSE(world.screen->IsShowing());
    EXPECT_GT(ticker->updates, updates);
    EXPECT_GT(world.engine.time().time(), gameTime);
}

// Watching to the end closes at the advert's length and reports it watched; closing at the first
// moment uses the close time instead, so {15, 5, 60} gives 15 s in one mode and 5 s in the other.
TEST(AutoViewer, WatchesToTheEndOrClosesAtTheFirstMoment) {
    struct Case {
        pkg::ads::AutoViewer mode;
        AdFormat format;
        AdvertTiming timing;
        double closedAt_s;
        bool watched;
    };
    using enum pkg::ads::AutoViewer;
    const Case cases[] = {
        {WatchToEnd, AdFormat::RewardedVideo, {15, 5, 60}, 15, true},
        {WatchToEnd, AdFormat::Interstitial, {5, 3, 60}, 5, true},
        {CloseAtFirstMoment, AdFormat::RewardedVideo, {15, 5, 60}, 5, false},
        {CloseAtFirstMoment, AdFormat::Interstitial, {5, 3, 60}, 3, false},
        {CloseAtFirstMoment, AdFormat::AppOpen, {5, 0, 60}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.mode)) + " " + std::string(ToString(c.format)));
        AdsWorld world(c.mode);
        // Optional because 0 s is a real closing time for the app-open case and must differ from
        // not having closed at all.
        std::optional<double> closedAt;
        bool watched = false;
        world.screen->Present(Show(c.format, c.timing), {nullptr, [&](bool w) {
                                                             closedAt = world.screen->elapsed_s();
                                                             watched = w;
                                                         }});
        // Twenty seconds outlast the longest advert of 15 s. A closing can land up to one 0.1 s
        // step late, which the tolerance of 0.11 allows for.
        world.Run(20.0, 0.1);
        ASSERT_TRUE(closedAt.has_value());
        EXPECT_NEAR(*closedAt, c.closedAt_s, 0.11);
        EXPECT_FALSE(world.screen->IsShowing());
        EXPECT_EQ(watched, c.watched);
    }
}

}  // namespace
