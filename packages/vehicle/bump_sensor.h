#pragma once
// BumpSensor: the knocks a car takes against walls, pillars and other cars, counted once per
// impact. Put it beside the CarController. After each physics step it reads the chassis' contacts;
// a body the car starts touching is one impact, however many steps the touch lasts (scraping along
// a wall is one), and it counts when the knock changed the car's speed by at least minImpact_mps.
// The floor under the car and a roof above it are not knocks (their contact normals are nearly
// vertical).

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/physics_ids.h"

namespace pkg::vehicle {

class BumpSensor : public engine::Component {
  public:
    float minImpact_mps = 0.6f;  // change of speed that makes a touch a knock (~2 km/h)
    float quiet_s = 0.3f;        // a body the car stayed off this long knocks anew
    // Called once per knock with the change of speed it caused, m/s.
    std::function<void(float impact_mps)> onBump;

    int hits() const { return hits_; }

    void FixedUpdate() override;

  private:
    struct Touch {
        engine::physics::BodyId other;
        double lastSeen_s = 0;
        bool counted = false;
    };
    std::vector<Touch> touches_;
    double clock_s_ = 0;
    int hits_ = 0;
};

}  // namespace pkg::vehicle
