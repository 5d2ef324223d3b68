// The banner controller against the simulated mobile-ads service: a show waits for a banner view
// and a hide ends the wait; a request replaces the view; a destroyed view is refused, never a
// crash. And the persistent advert objects of a run's first scene: the four singletons, set from
// the settings, asking for no banner.

#include "game/ads/ad_mob_controller.h"

#include <gtest/gtest.h>

#include "game/ads/advert_objects.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/mediation_settings.h"
#include "tests/game/ads/ads_test_world.h"

namespace game {

// Passes RequestBanner on to the tests. It stands outside the unnamed namespace because a class in
// there would be a different type from the game::AdMobControllerProbe that other code can name.
class AdMobControllerProbe {
  public:
    static void RequestBanner(AdMobController& controller) { controller.RequestBanner(); }
};

namespace {

// The unit id and the addToAdverts hook are set before Load(), which runs the hook while building
// the scene; set later, the scene would have no controller.
struct BannerWorld : testing::AdsGameWorld {
    BannerWorld() {
        MediationSettings::adMobBannerUnitID = "banner-unit";
        addToAdverts = [](engine::GameObject& adverts) { adverts.AddComponent<AdMobController>(); };
        services->mobileAds().Initialize({}, {});
        Load("A");
    }
    AdMobController& controller() { return *AdMobController::Instance(engine); }
    // Hides the base class's Calls(): this one reads the mobile-ads journal, the base one the
    // mediation's.
    int Calls(const char* name) { return services->mobileAds().journal().Count(name); }
};

// A show made without a view stays pending across frames. The first world lets a view arrive and
// expects one show from two requests; the second hides before the view arrives and expects none.
TEST(AdMobController, ShowWaitsForABannerViewAndHideEndsTheWait) {
    BannerWorld world;
    world.controller().ShowBannerAds();
    world.controller().ShowBannerAds();  // replaces the first wait, so one show follows
    world.Run(1);
    EXPECT_EQ(world.Calls("BannerView.Show"), 0) << "no view yet";
    AdMobControllerProbe::RequestBanner(world.controller());
    world.Run(1);
    EXPECT_EQ(world.Calls("BannerView.Show"), 1);
    ASSERT_NE(world.controller().bannerView, nullptr);
    EXPECT_TRUE(world.controller().bannerView->IsShown());

    // A fresh world, because the first already has a view on show and its journal already holds a
    // show.
    BannerWorld hidden;
    hidden.controller().ShowBannerAds();
    hidden.controller().HideBannerAds();
    AdMobControllerProbe::RequestBanner(hidden.controller());
    hidden.Run(1);
    EXPECT_EQ(hidden.Calls("BannerView.Show"), 0) << "the hide stopped the waiting show";
    EXPECT_EQ(hidden.Calls("BannerView.Hide"), 0) << "there was no view to hide then";
}

TEST(AdMobController, ARequestReplacesTheViewAndADestroyedViewIsRefused) {
    BannerWorld world;
    AdMobController& c = world.controller();
    AdMobControllerProbe::RequestBanner(c);
    // A second owner keeps the old view alive after the controller replaces it, so its destroyed
    // state can still be read.
    const std::shared_ptr<pkg::ads::BannerView> first = c.bannerView;
    AdMobControllerProbe::RequestBanner(c);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(c.bannerView->unitId(), "banner-unit");
    EXPECT_EQ(world.Calls("CreateBannerView"), 2);
    EXPECT_EQ(world.Calls("BannerView.LoadAd"), 2);

    c.DestroyBannerAd();
    // Since the reference is not cleared, a null check cannot tell a destroyed view from a live
    // one, and the calls below still reach it.
    ASSERT_NE(c.bannerView, nullptr) << "the reference stays";
    c.ShowBannerAds();
    // The waiting show needs these frames to reach the view. If the hide came first it would end
    // the wait, and only one refusal would be counted.
    world.Run(1);
    c.HideBannerAds();
    EXPECT_EQ(world.services->mobileAds().journal().Count("Refused"), 2)
        << "the waiting show found the destroyed view; the hide too";
}

// The scenes are built by AddAdvertObjects alone, without Load(), so world.manager stays null
// here. The second scene adds the same objects again, and one of each checked type must remain.
TEST(AdvertObjects, TheFirstSceneGetsTheFourSingletonsFromTheSettingsAndNoBanner) {
    pkg::ads::AdSettings settings = testing::InstantFill();
    settings.mobileAds.appOpenStartUnitId = "start-from-file";
    settings.mobileAds.appOpenBackgroundUnitId = "background-from-file";
    settings.mobileAds.appOpenStartWindow_s = 12;
    testing::AdsGameWorld world(settings);
    world.engine.AddSceneToBuild("First", AddAdvertObjects);
    world.engine.AddSceneToBuild("Second", AddAdvertObjects);
    world.engine.LoadSceneNow("First");
    world.Run(1);
    world.engine.LoadSceneNow("Second");
    world.Run(1);
    EXPECT_EQ(world.engine.FindObjectsOfType<AdMobController>().size(), 1u);
    ASSERT_EQ(world.engine.FindObjectsOfType<AppOpenAdManager>().size(), 1u);
    const AppOpenAdManager& appOpen = *AppOpenAdManager::Instance(world.engine);
    EXPECT_EQ(appOpen.AD_UNIT_ID, "start-from-file");
    EXPECT_EQ(appOpen.BG_AD_UNIT_ID, "background-from-file");
    EXPECT_EQ(appOpen.timeForAppOpen, 12);
    EXPECT_EQ(world.services->mobileAds().journal().Count("CreateBannerView"), 0);
}

}  // namespace
}  // namespace game
