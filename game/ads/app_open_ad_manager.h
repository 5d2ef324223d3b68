#pragma once
// AppOpenAdManager: the app-open adverts' manager. Its switch `shouldShowAd` is read by the
// mediated manager's rule that a full-screen advert turns it off before it shows.

#include "engine/core/component.h"

namespace game {

class AppOpenAdManager : public engine::Component {
  public:
    // True when the manager is enabled; false once an interstitial or rewarded video showed.
    static inline bool shouldShowAd = false;

    void OnEnable() override { shouldShowAd = true; }
};

}  // namespace game
