/*
 * Installs the advert services in a headless engine and follows one interstitial from load to
 * close without any player input, with the scene frozen while the advert is up.
 */
#include "packages/ads/ad_services.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/packages/ads/ads_test_support.h"

namespace {

using pkg::ads::AdFormat;
using pkg::ads::AdServices;

TEST(AdServices, InstalledHeadlessTheAutoViewerWatchesAndTheEngineFindsTheServices) {
    engine::Engine engine;
    pkg::ads::AdServicesDef def;
    def.settings = pkg::ads::testing::OneSureNetwork(100);
    def.headless = true;
    AdServices::Install(engine, def);
    AdServices* ads = engine.system<AdServices>();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(engine.system<pkg::ads::AdvertScreen>(), nullptr);

    ads->mediation().Init("key", {AdFormat::Interstitial});
    ads->mediation().LoadInterstitial();
    // One second covers the 200 ms the mediation takes to start and the 100 ms load, so the advert
    // is ready to show.
    for (int i = 0; i < 20; ++i) engine.Frame(0.05);
    ads->mediation().ShowInterstitial();
    EXPECT_TRUE(engine.sceneFrozen());
    for (int i = 0; i < 120; ++i) engine.Frame(0.05);  // nobody presses anything
    EXPECT_FALSE(engine.sceneFrozen()) << "the auto viewer closed it";
    EXPECT_EQ(ads->mediation().journal().Count("InterstitialAdClosed"), 1);
    engine.Shutdown();
}

}  // namespace
