#pragma once
// MediationSettings: the advert unit ids of this deployment and the player's answer on the
// start-up terms panel, as one static class. The ids come from the services settings file at
// start (Fill); only the mobile-ads banner id is used to ask for an advert, the others are passed
// along as arguments nobody reads. `userConsent` goes only to the facade's initialise call, which
// ignores it: the consent service tells the advert services itself.

#include <string>

#include "packages/ads/ad_settings.h"

namespace game {

class MediationSettings {
  public:
    static inline std::string applicationId;
    static inline std::string bannerAdUnitId;
    static inline std::string rectangleAdUnitId;
    static inline std::string rewardedAdUnitId;
    static inline std::string testDeviceIDForAdmob;  // empty
    static inline std::string adMobBannerUnitID;
    static inline std::string videoInterstial;
    static inline std::string cpInterstial;
    static inline bool userConsent = false;

    // Takes the ids from the settings; `userConsent` is left as it is.
    static void Fill(const pkg::ads::AdSettings& settings);
};

}  // namespace game
