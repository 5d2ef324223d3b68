#pragma once
// What a service needs from whoever puts a full-screen advert in front of the player: show this
// one, and say when it was clicked and when it closed (and whether it was watched to its end).
// AdvertScreen (advert_screen.h) is the drawn one.

#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "packages/ads/ad_settings.h"
#include "packages/ads/ad_types.h"

namespace pkg::ads {

struct AdvertShow {
    AdInfo ad;
    glm::vec3 colour{0.5f};     // the network's
    AdvertTiming timing;        // length and when it may close
    bool paysReward = false;    // a rewarded video: watching to the end earns the reward
    bool personalised = false;  // the player consented; otherwise the card says "non-personalised"
};

struct AdvertCallbacks {
    std::function<void()> clicked;                  // a click on the advert's body
    std::function<void(bool watchedToEnd)> closed;  // it is gone; the scene runs again
};

class AdvertPresenter {
  public:
    virtual ~AdvertPresenter() = default;
    // Puts the advert up; false (and no callback ever) when one is already showing.
    virtual bool Present(const AdvertShow& show, AdvertCallbacks callbacks) = 0;
    virtual bool IsShowing() const = 0;
};

}  // namespace pkg::ads
