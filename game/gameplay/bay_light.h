#pragma once
// BayLight: the outline of a parking bay that lights up as the car lines up with it: dim while the
// car is far off, amber as its footprint comes within a car's width of the lines, green once it is
// inside them within the list's tolerance (when the spot would take it, given it holds still).

#include <memory>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/render_data.h"
#include "game/gameplay/bay_fit.h"

namespace game {

class BayLight : public engine::Component {
  public:
    engine::Handle<engine::GameObject> car;
    BayFit bay;                                 // centre and heading are the object's own at start
    std::shared_ptr<engine::Material> outline;  // shared by the outline's strips
    static constexpr float kNear_m = 1.8f;      // overhang below which the outline turns amber

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
