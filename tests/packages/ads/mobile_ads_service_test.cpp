/*
 * Exercises the mobile ads service: its initialisation, app-open adverts, banner views and the
 * app's background and foreground state. An app-open advert arrives as an object of its own, so a
 * test loads it, subscribes to its events, shows it and then compares what was heard. Answers and
 * events come on later frames, which is why the world is stepped between a call and its check. The
 * default world's auto viewer closes the adverts.
 */
#include "packages/ads/mobile_ads_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tests/packages/ads/ads_test_support.h"

namespace {

using pkg::ads::AdError;
using pkg::ads::AppOpenAd;
using pkg::ads::MobileAdsService;
using pkg::ads::testing::AdsWorld;
using pkg::ads::testing::OneSureNetwork;
using ::testing::ElementsAre;

class MobileAdsTest : public ::testing::Test {
  protected:
    MobileAdsTest() : mobileAds(*world.host, settings, world.screen) {}

    // Loads one app-open advert for `unit` and steps until it answers.
    std::shared_ptr<AppOpenAd> Load(const std::string& unit,
                                    std::optional<AdError>* error = nullptr) {
        // Tells an answer without an advert from no answer yet, since `out` is null in both cases.
        bool answered = false;
        std::shared_ptr<AppOpenAd> out;
        mobileAds.LoadAppOpenAd(unit, {}, lifetime,
                                [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> e) {
                                    answered = true;
                                    out = std::move(ad);
                                    if (error) *error = e;
                                });
        EXPECT_FALSE(answered) << "never inside the call";
        // Stops as soon as the answer arrives, so the clock afterwards shows how long the load
        // took. The limit of 200 frames keeps a load that doesn't answer from hanging the test.
        for (int i = 0; i < 200 && !answered; ++i) world.Frame();
        return out;
    }
    // Hooks the three full-screen events of `ad` into `heard`.
    void Hook(AppOpenAd& ad) {
        // Must be called before Show, or the first events could be missed. The handlers write to
        // the fixture, whose lifetime object ends them.
        ad.presented.Subscribe(lifetime, [this] { heard.push_back("presented"); });
        ad.dismissed.Subscribe(lifetime, [this] { heard.push_back("dismissed"); });
        ad.failedToPresent.Subscribe(lifetime, [this](const AdError& e) {
            heard.push_back("failed to present " + std::to_string(e.code));
        });
    }

    // The constructor hands the world and the settings to the service, so both must stay declared
    // above it.
    AdsWorld world;
    pkg::ads::AdSettings settings = OneSureNetwork(300);
    MobileAdsService mobileAds;
    pkg::ads::Lifetime lifetime;
    std::vector<std::string> heard;
};

TEST_F(MobileAdsTest, InitialisesLaterWithItsCompletionAndRecordsTheMainThreadSwitch) {
    bool done = false;
    mobileAds.SetRaiseAdEventsOnMainThread(true);
    mobileAds.Initialize(lifetime, [&] { done = true; });
    EXPECT_FALSE(done);
    // The completion is due somewhere between 0.1 s and 0.1 + 0.2 = 0.3 s, so it is checked on
    // both sides.
    world.Run(0.1);
    EXPECT_FALSE(done);
    world.Run(0.2);
    EXPECT_TRUE(done);
    EXPECT_TRUE(mobileAds.raiseAdEventsOnMainThread());
    // The journal keeps the calls in the order they were made, which shows that the switch was set
    // before the initialisation.
    EXPECT_THAT(mobileAds.journal().CallNames(),
                ElementsAre("SetRaiseAdEventsOnMainThread", "Initialize"));
}

TEST_F(MobileAdsTest, TheTestUnitFillsAtOnceAndAnAdvertShowsOnce) {
    mobileAds.Initialize(lifetime, nullptr);
    world.Run(0.5);
    // The clock is read after initialising, so the difference below is the load alone. One frame
    // is far less than the 300 ms given to the fixture's network.
    const double asked = world.Now();
    const std::shared_ptr<AppOpenAd> ad = Load(std::string(MobileAdsService::kAppOpenTestUnitId));
    ASSERT_NE(ad, nullptr);
    EXPECT_LE(world.Now() - asked, 0.051) << "the next frame";
    Hook(*ad);
    ad->Show();
    world.Run(settings.appOpen.length_s + 0.2);  // the auto viewer watches it through
    // The advert object is still held but used up, so a second show fails with 520 and doesn't
    // present it again.
    ad->Show();
    world.Frame();
    EXPECT_THAT(heard, ElementsAre("presented", "dismissed", "failed to present 520"));
}

TEST_F(MobileAdsTest, AnAdvertOlderThanItsExpiryFailsToPresent) {
    mobileAds.Initialize(lifetime, nullptr);
    world.Run(0.5);
    const std::shared_ptr<AppOpenAd> ad = Load("sim-pub-1/app-open");
    ASSERT_NE(ad, nullptr);
    Hook(*ad);
    // A single long step ages the advert without running thousands of frames.
    world.engine.Frame(settings.appOpen.expiry_s);  // four hours in one step
    ad->Show();
    world.Frame();
    // An expired advert is refused before it reaches the screen, so neither "presented" nor
    // "dismissed" is heard.
    EXPECT_THAT(heard, ElementsAre("failed to present 521"));
    EXPECT_FALSE(world.screen->IsShowing());
}

TEST_F(MobileAdsTest, ALoadWithNoFillAnswersWithAnError) {
    // Needs a service of its own, because the fixture's network always fills. The lambda runs on
    // the spot and changes the settings before the service is built from them.
    MobileAdsService empty(
        *world.host,
        [] {
            pkg::ads::AdSettings s = OneSureNetwork(300);
            s.mobileAds.network.fillRate = 0;
            return s;
        }(),
        world.screen);
    empty.Initialize(lifetime, nullptr);
    bool answered = false;
    std::optional<AdError> error;
    empty.LoadAppOpenAd("sim-pub-1/app-open", {}, lifetime,
                        [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> e) {
                            // Stays false if an advert is delivered, so a successful load fails
                            // the test just as silence does.
                            answered = ad == nullptr;
                            error = e;
                        });
    world.Run(1.0);
    EXPECT_TRUE(answered);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, pkg::ads::error_code::kNoFill);
}

// The service isn't initialised here: the app state is reported without it.
TEST_F(MobileAdsTest, TheAppStateFollowsTheWindowsPauseAndResume) {
    std::vector<std::string> states;
    mobileAds.appStateChanged.Subscribe(
        lifetime, [&](const pkg::ads::AppState& s) { states.emplace_back(ToString(s)); });
    world.engine.NotifyApplicationPause(true);
    world.Run(0.5);
    world.engine.NotifyApplicationPause(false);
    // The change back to the foreground is also delivered on a frame and not inside the
    // notification.
    world.Frame();
    EXPECT_THAT(states, ElementsAre("Background", "Foreground"));
}

TEST_F(MobileAdsTest, ABannerViewLoadsShowsHidesAndRefusesCallsOnceDestroyed) {
    mobileAds.Initialize(lifetime, nullptr);
    const std::shared_ptr<pkg::ads::BannerView> view =
        mobileAds.CreateBannerView(settings.mobileAds.bannerUnitId);
    int loaded = 0;
    view->loaded.Subscribe(lifetime, [&](const pkg::ads::AdInfo&) { ++loaded; });
    view->LoadAd({});
    world.Run(1.0);
    EXPECT_EQ(loaded, 1);
    view->Show();
    EXPECT_TRUE(view->IsShown());
    view->Hide();
    EXPECT_FALSE(view->IsShown());
    view->Destroy();

    // Starts capturing only after the first Destroy, so the count of three stands for exactly the
    // three calls below.
    engine::log::Capture log;
    view->Show();
    view->LoadAd({});
    view->Destroy();
    EXPECT_EQ(log.Count("on a destroyed banner view refused"), 3);
    // Gives a load that was wrongly accepted time to answer. The count must stay at the 1 from
    // before the view was destroyed.
    world.Run(1.0);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(view->IsShown());
}

}  // namespace
