#pragma once
// BannerStrip: a drawn banner advert, a strip at the top of the window in the network's colour
// ("Banner (simulated) · Kestrel Ads · Summer sale"). It lives among the kept objects, so it stays
// across scene loads until hidden or destroyed. Full width, or the standard 320 x 50 in the middle.

#include <glm/vec3.hpp>
#include <string>

#include "engine/core/handle.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace pkg::ads {

struct AdInfo;

class BannerStrip {
  public:
    BannerStrip(engine::Engine& engine, bool fullWidth, int sortOrder = 29000)
        : engine_(engine), fullWidth_(fullWidth), sortOrder_(sortOrder) {}
    ~BannerStrip();
    BannerStrip(const BannerStrip&) = delete;
    BannerStrip& operator=(const BannerStrip&) = delete;

    // Shows `ad`'s strip (built at the first show).
    void Show(const AdInfo& ad, glm::vec3 colour);
    void Hide();
    bool IsShown() const;

  private:
    engine::Engine& engine_;
    bool fullWidth_;
    int sortOrder_;
    engine::Handle<engine::GameObject> root_;
};

}  // namespace pkg::ads
