#pragma once
// WheelsDecals: switches the skin screen between its wheels view and its decals view, each a
// panel showing the picture of its own camera. Pressing a view's button opens it (and its
// camera) or, when open, closes it. Opening one view lowers the other's flag, and the other's
// panel goes on the next frame; its camera stays as it was, drawing a picture no panel shows.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class WheelsDecals : public engine::Component {
  public:
    bool wheels = false;
    bool decals = false;
    engine::Handle<engine::GameObject> WheelsImage;
    engine::Handle<engine::GameObject> DecalsImage;
    std::vector<engine::Handle<engine::GameObject>> CarsArray;  // not read
    engine::Handle<engine::GameObject> CameraWheel;
    engine::Handle<engine::GameObject> CameraDecals;

    void Update() override { DecalsWheelsSwitch(); }
    // Hides the panel of each view whose flag is down; never shows anything.
    void DecalsWheelsSwitch();
    void Wheels();
    void Decals();
};

}  // namespace game
