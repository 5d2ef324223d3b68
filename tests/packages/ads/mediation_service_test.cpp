/*
 * Runs the mediation service against networks whose fill, delay and revenue the tests choose, and
 * checks which events the game hears and in what order. A test initialises the service, asks for
 * an advert, moves the world's clock on and compares the recorded names, because results arrive on
 * later frames and not inside the request. The fixtures share one world, one service and one
 * recorder, and an auto viewer closes the adverts without input. Tests that need other settings
 * build a service of their own, and some read its journal for outcomes or times that the recorder
 * doesn't keep.
 */
#include "packages/ads/mediation_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "tests/packages/ads/ads_test_support.h"

namespace {

using pkg::ads::AdFormat;
using pkg::ads::AdInfo;
using pkg::ads::AdSettings;
using pkg::ads::MediationService;
using pkg::ads::testing::AdsWorld;
using pkg::ads::testing::OneSureNetwork;
using pkg::ads::testing::SureNetwork;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every event the game can hear, by name, in the order heard.
struct Heard {
    // Ties all the subscriptions to this recorder, so they end with it.
    pkg::ads::Lifetime lifetime;
    std::vector<std::string> names;
    std::vector<pkg::ads::ImpressionData> impressions;
    // Filled by the reward event alone, to check that the name given to the show comes back with
    // the reward.
    std::vector<std::string> placements;
    // The handlers hold a pointer to this object, so it must stay where it was built and not be
    // copied or moved while subscribed.
    explicit Heard(MediationService& s) {
        auto& e = s.events();
        // Makes a handler for events that carry an AdInfo. The handler keeps just the name's
        // pointer, which is fine for string literals but would dangle for a temporary string.
        const auto note = [this](const char* name) {
            return [this, name](const AdInfo&) { names.push_back(name); };
        };
        e.interstitialReady.Subscribe(lifetime, note("ready"));
        e.interstitialOpened.Subscribe(lifetime, note("opened"));
        e.interstitialShowSucceeded.Subscribe(lifetime, note("show succeeded"));
        e.interstitialClosed.Subscribe(lifetime, note("closed"));
        e.interstitialClicked.Subscribe(lifetime, note("clicked"));
        e.interstitialLoadFailed.Subscribe(
            lifetime, [this](const pkg::ads::AdError&) { names.push_back("load failed"); });
        // The code goes into the recorded name, so one comparison tells a show with nothing ready
        // (520) from one with an expired advert (521).
        e.interstitialShowFailed.Subscribe(lifetime, [this](const pkg::ads::AdError& error) {
            names.push_back("show failed " + std::to_string(error.code));
        });
        e.rewardedOpened.Subscribe(lifetime, note("rewarded opened"));
        e.rewardedClosed.Subscribe(lifetime, note("rewarded closed"));
        e.rewardedShowFailed.Subscribe(lifetime, [this](const pkg::ads::AdError&) {
            names.push_back("rewarded show failed");
        });
        // One event carries both directions, so its flag is turned into two names to make the
        // order of changes readable.
        e.rewardedAvailabilityChanged.Subscribe(lifetime, [this](const bool& available) {
            names.push_back(available ? "available" : "unavailable");
        });
        e.rewarded.Subscribe(lifetime, [this](const pkg::ads::Placement& p, const AdInfo&) {
            names.push_back("rewarded");
            placements.push_back(p.name);
        });
        e.impression.Subscribe(lifetime, [this](const pkg::ads::ImpressionData& i) {
            names.push_back("impression");
            impressions.push_back(i);
        });
        e.bannerLoaded.Subscribe(lifetime, note("banner loaded"));
    }
};

// Gives a test a working service with a 100 ms network and a viewer that watches each advert to
// its end, unless a derived fixture chooses otherwise.
class MediationTest : public ::testing::Test {
  protected:
    explicit MediationTest(
        AdSettings given = OneSureNetwork(100),
        std::optional<pkg::ads::AutoViewer> viewer = pkg::ads::AutoViewer::WatchToEnd)
        : world(viewer),
          settings(given),
          service(*world.host, given, world.screen),
          heard(service) {}
    // Half a second lets the initialisation finish before the test asks for anything. Rewarded
    // video is left out of the default units because the service loads it unasked, which would add
    // its events to the lists the tests compare.
    void Start(std::vector<AdFormat> units = {AdFormat::Banner, AdFormat::Interstitial}) {
        service.Init("key", units);
        world.Run(0.5);
    }
    // The order of these members matters: the service is built from the world and the recorder
    // from the service. Destruction runs the other way, so the recorder unsubscribes while the
    // service still exists, and the service goes before the world.
    AdsWorld world;
    AdSettings settings;
    MediationService service;
    Heard heard;
};

TEST_F(MediationTest, AnInterstitialShowsOncePerLoadWithItsEventsInOrder) {
    Start();
    service.LoadInterstitial();
    // Twice the network's 100 ms, so the load has surely answered.
    world.Run(0.2);
    ASSERT_TRUE(service.IsInterstitialReady());
    service.ShowInterstitial("LevelEnd");
    EXPECT_FALSE(service.IsInterstitialReady()) << "one show per load";
    // Outlasts the advert, so the second show meets an empty screen and fails because its load is
    // used up, not because another advert is in the way.
    world.Run(settings.interstitial.length_s + 0.3);
    service.ShowInterstitial("LevelEnd");
    // The failure is reported on a later frame, so without this one the last name would be
    // missing.
    world.Frame();
    EXPECT_THAT(heard.names, ElementsAre("ready", "opened", "show succeeded", "impression",
                                         "closed", "show failed 520"));
    ASSERT_EQ(heard.impressions.size(), 1u);
    EXPECT_EQ(heard.impressions[0].adNetwork, "Kestrel Ads");
    EXPECT_EQ(heard.impressions[0].instanceName, "Kestrel Ads_main");
    EXPECT_EQ(heard.impressions[0].adUnit, "interstitial");
    // A missing revenue becomes -1 and fails the comparison instead of reading an empty optional.
    EXPECT_DOUBLE_EQ(heard.impressions[0].revenue_usd.value_or(-1), 0.01);
}

// An expired interstitial is dropped quietly: no event marks the moment, no new one is loaded, and
// the next show fails with a code of its own.
TEST_F(MediationTest, AReadyInterstitialExpires) {
    settings.interstitial.expiry_s = 10;
    MediationService expiring(*world.host, settings, world.screen);
    Heard expiringHeard(expiring);
    expiring.Init("key", {AdFormat::Interstitial});
    // Asked for right after Init with no time in between, and the load still gets its answer.
    expiring.LoadInterstitial();
    world.Run(9.0);
    EXPECT_TRUE(expiring.IsInterstitialReady());
    // Brings the total to 9 + 1.5 = 10.5 s, past the 10 s expiry even with the short loading time
    // at the start.
    world.Run(1.5);
    EXPECT_FALSE(expiring.IsInterstitialReady());
    expiring.ShowInterstitial();
    world.Frame();
    EXPECT_THAT(expiringHeard.names, ElementsAre("ready", "show failed 521"));
}

TEST_F(MediationTest, WhilePausedLoadResultsAreHeldUntilTheResume) {
    Start();
    service.SetPaused(true);
    service.LoadInterstitial();
    // Far longer than the 100 ms the load needs, so the silence comes from the pause and not from
    // a slow network.
    world.Run(2.0);
    EXPECT_THAT(heard.names, IsEmpty());
    service.SetPaused(false);
    EXPECT_THAT(heard.names, IsEmpty()) << "not inside the resume either";
    world.Run(0.1);
    EXPECT_THAT(heard.names, ElementsAre("ready"));
}

// Showing and hiding take effect inside the call, while the load and the impression are reported
// on a later frame.
TEST_F(MediationTest, ABannerLoadsAndIsDrawnAtTheTopUntilHiddenOrDestroyed) {
    Start();
    service.LoadBanner();
    world.Run(0.2);
    service.DisplayBanner();
    EXPECT_TRUE(service.bannerShown());
    service.HideBanner();
    EXPECT_FALSE(service.bannerShown());
    service.DisplayBanner();  // shown again: one impression per loaded banner
    service.DestroyBanner();
    service.DisplayBanner();  // nothing left to display
    // Delivers the waiting events, so that a second impression or one from the destroyed banner
    // would be caught below.
    world.Frame();
    EXPECT_FALSE(service.bannerShown());
    EXPECT_THAT(heard.names, ElementsAre("banner loaded", "impression"));
    EXPECT_EQ(heard.impressions[0].adUnit, "banner");
}

TEST_F(MediationTest, TheWaterfallTriesTheNetworksInOrderAndTakesTheirTimeTogether) {
    AdSettings two = OneSureNetwork();
    two.networks = {SureNetwork("Kestrel Ads", 100), SureNetwork("Moonbeam Media", 300)};
    // The first network has nothing to offer but still takes its 100 ms to say so. The second then
    // needs 300 ms, which makes the expected 100 + 300 = 400 ms.
    two.networks[0].fillRate = 0;
    MediationService waterfall(*world.host, two, world.screen);
    std::vector<std::pair<double, std::string>> readies;
    pkg::ads::Lifetime lifetime;
    waterfall.events().interstitialReady.Subscribe(
        lifetime, [&](const AdInfo& ad) { readies.emplace_back(world.Now(), ad.network); });
    waterfall.Init("key", {AdFormat::Interstitial});
    // Keeps the initialisation out of the measured time.
    world.Run(0.5);
    const double asked = world.Now();
    waterfall.LoadInterstitial();
    // Steps of 0.01 s keep the rounding to frames well inside the tolerance of 0.03 s.
    world.Run(1.0, 0.01);
    ASSERT_EQ(readies.size(), 1u);
    EXPECT_EQ(readies[0].second, "Moonbeam Media");
    EXPECT_NEAR(readies[0].first - asked, 0.4, 0.03);
}

class RewardedTest : public MediationTest {
  protected:
    // The base fixture is complete by now, so the recorder is already listening and hears the
    // first "available".
    RewardedTest() { Start({AdFormat::RewardedVideo}); }
};

// Availability drops before the video opens, the reward comes before the closing, and the
// replacement is announced last.
TEST_F(RewardedTest, TheServiceLoadsOneByItselfAndAnotherAfterEveryShow) {
    EXPECT_TRUE(service.IsRewardedVideoAvailable()) << "loaded after initialising, unasked";
    service.ShowRewardedVideo("DoubleCoins");
    // The extra half second leaves room for the 100 ms reload after the video closes.
    world.Run(settings.rewarded.length_s + 0.5);
    EXPECT_THAT(heard.names, ElementsAre("available", "unavailable", "rewarded opened",
                                         "impression", "rewarded", "rewarded closed", "available"));
    EXPECT_THAT(heard.placements, ElementsAre("DoubleCoins"));
    EXPECT_EQ(heard.impressions.at(0).adUnit, "rewarded_video");
}

TEST(RewardedExpiry, AnUnshownVideoExpiresAndTheServiceLoadsAnother) {
    AdsWorld world;
    AdSettings settings = OneSureNetwork(100);
    // Checked on both sides: at 29 s the first video is still good, and by 31 s it has expired and
    // its replacement, 100 ms later, has arrived.
    settings.rewarded.expiry_s = 30;
    MediationService service(*world.host, settings, world.screen);
    Heard heard(service);
    service.Init("key", {AdFormat::RewardedVideo});
    world.Run(29.0);
    EXPECT_THAT(heard.names, ElementsAre("available"));
    world.Run(2.0);
    EXPECT_THAT(heard.names, ElementsAre("available", "unavailable", "available"));
    // The journal names the expiry itself, which the game otherwise sees only as a drop in
    // availability.
    EXPECT_EQ(service.journal().Count("RewardedVideoExpired"), 1);
    EXPECT_TRUE(service.IsRewardedVideoAvailable());
}

// The refused show must not disturb the one on screen: there is one failure, and the first video
// still pays exactly once.
TEST_F(RewardedTest, AShowWithNoneAvailableFails) {
    service.ShowRewardedVideo();
    service.ShowRewardedVideo();  // the first one is up
    world.Run(settings.rewarded.length_s + 0.5);
    EXPECT_EQ(std::count(heard.names.begin(), heard.names.end(), "rewarded show failed"), 1);
    EXPECT_EQ(std::count(heard.names.begin(), heard.names.end(), "rewarded"), 1);
}

class EarlyCloserTest : public MediationTest {
  protected:
    EarlyCloserTest()
        : MediationTest(OneSureNetwork(100), pkg::ads::AutoViewer::CloseAtFirstMoment) {
        Start({AdFormat::RewardedVideo});
    }
};

// The same sequence as for a watched video but without "rewarded": the impression still counts and
// a new video is still loaded.
TEST_F(EarlyCloserTest, AVideoClosedBeforeItsEndPaysNothing) {
    service.ShowRewardedVideo("DoubleCoins");
    world.Run(settings.rewarded.closeAfter_s + 0.5);
    EXPECT_FALSE(world.screen->IsShowing());
    EXPECT_THAT(heard.names, ElementsAre("available", "unavailable", "rewarded opened",
                                         "impression", "rewarded closed", "available"));
}

TEST(Consent, AnAdvertShownWithoutConsentSaysNonPersonalisedOnItsCard) {
    struct Case {
        const char* name;
        std::function<bool()> lookup;
        bool saysNonPersonalised;
    };
    // Having no lookup at all is treated like a refusal. Only an explicit yes takes the remark off
    // the card.
    const Case cases[] = {{"no consent platform", nullptr, true},
                          {"declined", [] { return false; }, true},
                          {"consented", [] { return true; }, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsWorld world;
        MediationService service(*world.host, OneSureNetwork(100), world.screen);
        service.SetConsentLookup(c.lookup);
        service.Init("key", {AdFormat::Interstitial});
        service.LoadInterstitial();
        world.Run(0.5);
        service.ShowInterstitial();
        // Looked up without a frame in between, as the show call builds the card itself.
        engine::GameObject* format =
            world.engine.persistentScene().Find("Advert/AdvertCard/Format");
        ASSERT_NE(format, nullptr);
        const std::string& text = format->GetComponent<engine::ui::Text>()->text;
        // Comparing the two truth values checks both directions: the remark must be there without
        // consent and absent with it.
        EXPECT_EQ(text.find("non-personalised") != std::string::npos, c.saysNonPersonalised)
            << text;
    }
}

// The wait starts at 2 s, doubles to 4 and 8 and then stays at the maximum of 8.
TEST(RewardedRetry, FailedLoadsAreRetriedWithADoublingBackOff) {
    AdsWorld world;
    AdSettings settings = OneSureNetwork(100);
    settings.networks[0].fillRate = 0;
    settings.rewardedRetryMin_s = 2;
    settings.rewardedRetryMax_s = 8;
    MediationService service(*world.host, settings, world.screen);
    service.Init("key", {AdFormat::RewardedVideo});
    // Six failures need five gaps, 2.1 + 4.1 + 3 x 8.1 = 30.5 s after the first one, so 40 s is
    // enough.
    world.Run(40.0, 0.01);
    std::vector<double> failedAt;
    for (const pkg::ads::JournalLine& line : service.journal().lines())
        if (line.text.starts_with("RewardedVideoLoadFailed")) failedAt.push_back(line.time_s);
    ASSERT_GE(failedAt.size(), 6u);
    std::vector<double> gaps;
    // Rounding to tenths removes the jitter of the 0.01 s steps: 2.11 becomes 21 tenths, then 2.1.
    // Dividing last gives the same doubles as the literals below, so they can be compared exactly.
    for (size_t i = 1; i < 6; ++i)
        gaps.push_back(std::round((failedAt[i] - failedAt[i - 1]) * 10) / 10);
    // Each gap is the retry wait plus the network's 0.1 s.
    EXPECT_THAT(gaps, ElementsAre(2.1, 4.1, 8.1, 8.1, 8.1));
    // Nothing was available before the failures either, so there is no change to announce.
    EXPECT_EQ(service.journal().Count("RewardedVideoAvailabilityChanged"), 0);
}

TEST(Impressions, RevenueIsAbsentForTheNetworksUnreportedShare) {
    struct Case {
        double noRevenueShare;
        int withRevenue;  // of 40 impressions
    };
    // Shares of 0 and 1 leave nothing to chance, so the counts can be exact.
    for (const Case c : {Case{0.0, 40}, Case{1.0, 0}}) {
        SCOPED_TRACE(c.noRevenueShare);
        AdsWorld world;
        AdSettings settings = OneSureNetwork(0);
        settings.networks[0].noRevenueShare = c.noRevenueShare;
        settings.networks[0].revenueMin_usd = 0.001;
        settings.networks[0].revenueMax_usd = 0.004;
        MediationService service(*world.host, settings, world.screen);
        Heard heard(service);
        service.Init("key", {AdFormat::Banner});
        world.Run(0.5);
        // A loaded banner gives one impression, so each round loads a fresh one and destroys it.
        // The network answers without delay, which is why one frame per load is enough.
        for (int i = 0; i < 40; ++i) {
            service.LoadBanner();
            world.Frame();
            service.DisplayBanner();
            service.DestroyBanner();
        }
        // The last round's impression is still waiting for a frame.
        world.Frame();
        ASSERT_EQ(heard.impressions.size(), 40u);
        int withRevenue = 0;
        for (const auto& impression : heard.impressions) {
            // An unreported revenue is an empty optional and not a zero, so it has to be skipped
            // before the range checks.
            if (!impression.revenue_usd) continue;
            ++withRevenue;
            EXPECT_GE(*impression.revenue_usd, 0.001);
            EXPECT_LE(*impression.revenue_usd, 0.004);
        }
        EXPECT_EQ(withRevenue, c.withRevenue);
    }
}

}  // namespace
