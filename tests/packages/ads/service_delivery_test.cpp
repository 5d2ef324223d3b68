// Outcomes of the advert services: never inside the request, on the main thread, in the order
// they fell due, and dropped once their receiver is gone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "packages/ads/mediation_service.h"
#include "packages/ads/mobile_ads_service.h"
#include "tests/packages/ads/ads_test_support.h"

namespace {

using pkg::ads::testing::AdsWorld;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes each event together with the thread it arrived on. The handlers point back to this object,
// so it must not move while it is hooked up.
struct Receiver {
    pkg::ads::Lifetime lifetime;
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;
    void Hear(const std::string& what) {
        heard.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
    void Hook(pkg::ads::MediationService& service) {
        auto& e = service.events();
        e.interstitialReady.Subscribe(lifetime, [this](const pkg::ads::AdInfo&) { Hear("ready"); });
        e.interstitialShowFailed.Subscribe(
            lifetime, [this](const pkg::ads::AdError&) { Hear("show failed"); });
        e.bannerLoaded.Subscribe(lifetime, [this](const pkg::ads::AdInfo&) { Hear("banner"); });
    }
};

class DeliveryTest : public ::testing::Test {
  protected:
    // Initialises before any receiver is hooked up, so the tests hear nothing but the outcomes of
    // their own requests.
    DeliveryTest() : service(*world.host, pkg::ads::testing::OneSureNetwork(100), world.screen) {
        service.Init("key", {pkg::ads::AdFormat::Banner, pkg::ads::AdFormat::Interstitial});
        world.Run(0.5);
    }
    AdsWorld world;
    pkg::ads::MediationService service;
};

// Two loads falling due at the same moment keep the order in which they were asked for.
TEST_F(DeliveryTest, OutcomesArriveLaterOnTheMainThreadInTheOrderTheyFellDue) {
    Receiver receiver;
    receiver.Hook(service);
    service.LoadInterstitial();  // due in 100 ms
    service.LoadBanner();        // due at the same moment, asked later
    service.ShowInterstitial();  // nothing ready: fails, but not inside the call
    EXPECT_THAT(receiver.heard, IsEmpty());

    // A frame of zero length delivers what is already due without moving the clock, so the failed
    // show arrives while both loads still have their 100 ms to go.
    world.Frame(0.0);
    EXPECT_THAT(receiver.heard, ElementsAre("show failed"));
    world.Run(0.2);
    EXPECT_THAT(receiver.heard, ElementsAre("show failed", "ready", "banner"));
    // The test's own thread steps the world, so it plays the part of the main thread.
    for (std::thread::id id : receiver.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(DeliveryTest, AResultForAReceiverThatIsGoneIsDropped) {
    int goneHeard = 0;
    // Held by pointer so that the test can end this lifetime while the service and the other
    // receiver live on.
    auto gone = std::make_unique<pkg::ads::Lifetime>();
    service.events().interstitialReady.Subscribe(*gone,
                                                 [&](const pkg::ads::AdInfo&) { ++goneHeard; });
    Receiver staying;
    staying.Hook(service);
    service.LoadInterstitial();
    // The load is under way but not yet due, so the event finds one of its two receivers gone. The
    // other must still hear it.
    gone.reset();
    world.Run(0.3);
    EXPECT_EQ(goneHeard, 0);
    EXPECT_THAT(staying.heard, ElementsAre("ready"));
}

TEST(Delivery, OutcomesOfAServiceThatIsGoneAreDropped) {
    AdsWorld world;
    Receiver receiver;
    {
        // The inner scope destroys the service with its initialisation and load still pending,
        // while the host and the receiver outlive it.
        pkg::ads::MediationService service(*world.host, pkg::ads::testing::OneSureNetwork(100),
                                           world.screen);
        receiver.Hook(service);
        service.Init("key", {pkg::ads::AdFormat::Interstitial});
        service.LoadInterstitial();
    }
    world.Run(1.0);  // would call into the destroyed service
    EXPECT_THAT(receiver.heard, IsEmpty());
}

TEST(Delivery, ACompletionForAReceiverThatIsGoneIsDropped) {
    AdsWorld world;
    pkg::ads::MobileAdsService mobileAds(*world.host, pkg::ads::testing::OneSureNetwork(100),
                                         world.screen);
    int completions = 0;
    auto receiver = std::make_unique<pkg::ads::Lifetime>();
    mobileAds.Initialize(*receiver, [&] { ++completions; });
    mobileAds.LoadAppOpenAd("unit", {}, *receiver, [&](auto, auto) { ++completions; });
    // Ends the receiver before a single frame has run, so neither completion can have been
    // delivered yet.
    receiver.reset();
    world.Run(1.0);
    EXPECT_EQ(completions, 0);
    // Dropping the completion doesn't cancel the work: the service still finishes initialising.
    EXPECT_TRUE(mobileAds.initialised());
}

}  // namespace
