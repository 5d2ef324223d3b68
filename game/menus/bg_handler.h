#pragma once
// BgHandler: picks the background picture for the screen. When it starts, it shows bg[1] on the
// Image of its own object if the window's drawable width is over kNarrowScreenMax_px pixels, bg[0]
// otherwise (exactly 720 is narrow). The pictures are texture names the scene fills in.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

inline constexpr int kNarrowScreenMax_px = 720;

class BgHandler : public engine::Component {
  public:
    std::vector<std::string> bg;  // [0] narrow screens, [1] wide ones

    // The entry for a screen `width_px` wide: 1 when wider than kNarrowScreenMax_px, else 0.
    static size_t EntryFor(int width_px) { return width_px > kNarrowScreenMax_px ? 1 : 0; }

    void Start() override;
};

}  // namespace game
