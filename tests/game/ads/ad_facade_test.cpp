// The facade, the mediated manager and the scene hooks against the simulated mediation: what each
// call reaches, the interstitial alternation across scenes, loads, interShown, and the one
// registered facade and manager.

#include <gtest/gtest.h>

#include "game/ads/app_open_ad_manager.h"
#include "game/ads/scene_ad_hooks.h"
#include "game/ads/tarvex_ads_helper_class.h"
#include "tests/game/ads/ads_test_world.h"

namespace game {
namespace {

using testing::AdsGameWorld;

// The eight show and load calls run with no frame between them, so the count comparison covers
// what they do at once. The hides come last because they are the one kind of call here that
// reaches the mediation.
TEST(AdFacade, OnlyHidesReachTheBannerAndShowsAndLoadsReachNothing) {
    AdsGameWorld world;
    world.Load("A");
    engine::Engine& e = world.engine;
    // Taken after the scene load, so calls the manager makes while starting are not blamed on the
    // facade.
    const int before = world.mediation().journal().CallNames().size();
    TarvexAdsHelperClass::ShowTopBanner(e);
    TarvexAdsHelperClass::ShowRectBanner(e);
    TarvexAdsHelperClass::ShowCpAd(e);
    TarvexAdsHelperClass::ShowStaticAd(e);
    TarvexAdsHelperClass::LoadAllAds(e);
    TarvexAdsHelperClass::LoadTopBanner(e);
    TarvexAdsHelperClass::LoadRectBanner(e);
    TarvexAdsHelperClass::LoadRewardedVideo(e);
    EXPECT_EQ(static_cast<int>(world.mediation().journal().CallNames().size()), before);
    TarvexAdsHelperClass::HideAds(e);
    // Calls() matches by prefix and counts from the start of the world, so 2 also means that no
    // hide was made before this one.
    EXPECT_EQ(world.Calls("HideBanner"), 2) << "the top banner, then the rectangle";
}

// The counts are running totals: enabling the first object adds 4 (two flags, two hides each),
// disabling it adds 0, the HideAllBanners object adds 2, giving 6, and the object without flags
// adds 0 both ways.
TEST(AdFacade, SceneHooksHideAsOftenAsTheirFlagsSay) {
    AdsGameWorld world;
    ShowBanners* both = nullptr;
    HideAllBanners* all = nullptr;
    ShowBanners* none = nullptr;
    world.Load("A", [&](engine::Scene& scene) {
        engine::GameObject& a = scene.CreateObject("Both");
        both = &a.AddComponent<ShowBanners>();
        both->TopBannerOnEnable = both->MedBannerOnEnable = true;
        // Each object is left inactive while the scene is built, so that the SetActive(true) calls
        // below are what trigger the hides being counted.
        a.SetActive(false);
        engine::GameObject& b = scene.CreateObject("All");
        all = &b.AddComponent<HideAllBanners>();
        b.SetActive(false);
        engine::GameObject& c = scene.CreateObject("None");
        none = &c.AddComponent<ShowBanners>();
        c.SetActive(false);
    });
    both->gameObject().SetActive(true);
    EXPECT_EQ(world.Calls("HideBanner"), 4) << "two hides per set flag";
    both->gameObject().SetActive(false);
    EXPECT_EQ(world.Calls("HideBanner"), 4) << "no on-disable flag";
    all->gameObject().SetActive(true);
    EXPECT_EQ(world.Calls("HideBanner"), 6);
    none->gameObject().SetActive(true);
    none->gameObject().SetActive(false);
    EXPECT_EQ(world.Calls("HideBanner"), 6) << "no flag set: nothing";
}

// Every scene builds a new ShowInter, so the alternation cannot be kept in the component. It lives
// in interCount on the manager, which survives the loads: showing 1 asks for nothing, 2 asks, 3
// does not.
TEST(AdFacade, EverySecondShowInterInAnySceneAsksForAnInterstitial) {
    AdsGameWorld world;
    const auto withHook = [](engine::Scene& scene) {
        scene.CreateObject("Dialog").AddComponent<ShowInter>();
    };
    world.Load("A", withHook);
    world.Run(0.5);
    EXPECT_EQ(world.Calls("ShowInterstitial"), 0) << "the first showing asks for nothing";
    EXPECT_EQ(world.manager->interCount, 1);
    world.Load("B", withHook);
    EXPECT_EQ(world.Calls("ShowInterstitial"), 1) << "the second, in another scene, does";
    EXPECT_TRUE(world.manager->interShown);
    world.Run(0.5);
    world.Load("A", withHook);
    EXPECT_EQ(world.Calls("ShowInterstitial"), 1) << "the third does not";
}

// With no fill the total is 1 load at start plus 1 for each of the two shows, which makes 3. No
// advert ever opens here, so the load after a close is counted in the next test.
TEST(AdFacade, InterstitialsLoadAtStartAfterEveryCloseAndAtAShowWithNoneReady) {
    AdsGameWorld world(testing::NoFill());
    world.Load("A");
    world.Run(0.5);
    EXPECT_EQ(world.Calls("LoadInterstitial"), 1) << "at initialising";
    world.manager->showInterstitialAd();
    world.manager->showInterstitialAd();
    EXPECT_EQ(world.Calls("LoadInterstitial"), 3) << "each show with none ready loads";
    EXPECT_EQ(world.Calls("ShowInterstitial"), 0);
    EXPECT_FALSE(world.manager->interShown);
}

TEST(AdFacade, InterShownHoldsTwoSecondsAfterTheInterstitialCloses) {
    AdsGameWorld world;
    world.Load("A");
    world.Run(0.5);
    // This flag is static and outlives a world, so it is set to true first; otherwise the false
    // below could be left over from elsewhere.
    AppOpenAdManager::shouldShowAd = true;
    world.manager->showInterstitialAd();
    EXPECT_TRUE(world.manager->interShown);
    EXPECT_FALSE(AppOpenAdManager::shouldShowAd) << "a full-screen advert turns app-open off";
    const double length_s = world.services->settings().interstitial.length_s;
    // The advert closes at about length_s, leaving some 0.2 s after the close. The next runs bring
    // that to about 1.7 s, still inside the 2 s hold, and then to 2.3 s, past it.
    world.Run(length_s + 0.2);
    ASSERT_FALSE(world.screen->IsShowing());
    EXPECT_EQ(world.Calls("LoadInterstitial"), 2) << "one more after the close";
    EXPECT_TRUE(world.manager->interShown);
    world.Run(1.5);
    EXPECT_TRUE(world.manager->interShown);
    world.Run(0.6);
    EXPECT_FALSE(world.manager->interShown) << "Delay() clears it 2 s after the close";
}

TEST(AdFacade, AvailabilityAnswersWhatAShowWouldFind) {
    AdsGameWorld none(testing::NoFill());
    none.Load("A");
    // Three seconds leave room for rewarded retries, whose minimum wait is set to 1 s, so the
    // answer is still false after trying again.
    none.Run(3);
    EXPECT_FALSE(TarvexAdsHelperClass::IsRewardedAvailable(none.engine));
    EXPECT_FALSE(AdsPlugin::Instance(none.engine)->IsInterstialAvailable(""));

    AdsGameWorld filled;
    // Asked before any scene is loaded: a missing facade has to give false.
    EXPECT_FALSE(TarvexAdsHelperClass::IsRewardedAvailable(filled.engine)) << "no facade yet";
    filled.Load("A");
    filled.Run(0.5);
    EXPECT_TRUE(TarvexAdsHelperClass::IsRewardedAvailable(filled.engine));
    EXPECT_TRUE(filled.manager->_isRewardedAvailable);
    EXPECT_TRUE(AdsPlugin::Instance(filled.engine)->IsInterstialAvailable(""));
}

TEST(AdFacade, OneFacadeAndOneManagerServeEveryScene) {
    AdsGameWorld world;
    world.Load("A");
    ZantroAdsManager* first = world.manager;
    AdsPlugin* facade = AdsPlugin::Instance(world.engine);
    // Load() first points world.manager at the new scene's own component and, after a frame, at
    // the registered instance, so the comparison below is with the survivor.
    world.Load("B");  // brings its own pair, which goes
    EXPECT_EQ(world.manager, first);
    EXPECT_EQ(AdsPlugin::Instance(world.engine), facade);
    int managers = 0;
    // A manager whose destruction is requested may still be found, so only those not marked for it
    // are counted.
    for (ZantroAdsManager* m : world.engine.FindObjectsOfType<ZantroAdsManager>())
        managers += m->IsDestroyRequested() ? 0 : 1;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(world.Calls("Init"), 1) << "initialised once";
}

}  // namespace
}  // namespace game
