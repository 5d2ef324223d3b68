#pragma once
// Turntable: turns its object slowly about the vertical axis, on game time, so the showroom shows
// a car from every side. It stands still while nothing but cameras stands on it (no car shown), so
// a menu that shows no car keeps a still scene, which costs no redraws.

#include "engine/core/component.h"

namespace game {

class Turntable : public engine::Component {
  public:
    float speed_deg_per_s = 14.0f;

    void Update() override;

  private:
    float angle_deg_ = 0.0f;
};

}  // namespace game
