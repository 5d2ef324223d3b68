#pragma once
// TarvexAdsHelperClass: the one table of advert calls that gameplay, menus and scene objects make.
// Each goes to the facade (AdsPlugin) of the given engine and does nothing when there is none.
// What reaches the advert services: interstitial shows, rewarded-video requests and banner hides.
// The load calls and the CP advert do nothing; no call asks for a banner.

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace game {

class TarvexAdsHelperClass {
  public:
    static void LoadAllAds(engine::Engine& engine);
    static void LoadTopBanner(engine::Engine& engine);
    static void LoadRectBanner(engine::Engine& engine);
    static void LoadRewardedVideo(engine::Engine& engine);
    static void HideAds(engine::Engine& engine);  // the top banner, then the rectangle
    static void HideTopBanner(engine::Engine& engine);
    static void HideRectangleAd(engine::Engine& engine);
    static void ShowStaticAd(engine::Engine& engine);
    static void ShowVideoAd(engine::Engine& engine);  // an interstitial
    static void ShowCpAd(engine::Engine& engine);
    static void ShowRectBanner(engine::Engine& engine);
    static void ShowTopBanner(engine::Engine& engine);
    // True only when a rewarded video is ready to show: the same test the show makes.
    static bool IsRewardedAvailable(engine::Engine& engine);
    // The reward comes back through the "reward" routing value (reward_receiver.h), not through
    // `action`, which is neither kept nor called.
    static void ShowRewardedVideo(engine::Engine& engine, const std::function<void()>& action);

  private:
    static void ShowBanner(engine::Engine& engine, const std::string& bannerAdUnit);
    static void HideBanner(engine::Engine& engine, const std::string& adUnit);
};

}  // namespace game
