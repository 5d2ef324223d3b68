#pragma once
// The scene advert hooks: small components that make an advert call when the object carrying them
// is shown or hidden. Their flags are set in the scene. Every banner hook only hides banners.

#include "engine/core/component.h"

namespace game {

// Shown: hides the top banner and the rectangle.
class HideAllBanners : public engine::Component {
  public:
    bool ShowTopBanner = false;  // only choose the log line when hidden again
    bool ShowMedRectBanner = false;

    void OnEnable() override;
    void OnDisable() override;
};

// Shown: hides the top banner; with `delay`, again every frame.
class ShowHideBanner : public engine::Component {
  public:
    bool delay = false;

    void OnEnable() override;
    void Update() override;
};

// Shown or hidden: hides both banners once per set flag of that moment.
class ShowBanners : public engine::Component {
  public:
    bool TopBannerOnEnable = false;
    bool MedBannerOnEnable = false;
    bool TopBannerOnDisable = false;
    bool MedBannerOnDisable = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void HideBanners();
};

// Writes a log line as it is shown and hidden; no advert call.
class ShowHideMedRectBanner : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

// Every second showing of any ShowInter, in any scene, asks for an interstitial: the counter is
// the mediated manager's `interCount`, which outlives scene loads.
class ShowInter : public engine::Component {
  public:
    void OnEnable() override;
};

}  // namespace game
