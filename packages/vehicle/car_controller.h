#pragma once
// CarController: the player's car as a scene component. It reads the virtual axes "Horizontal"
// (steer) and "Vertical" (throttle / reverse) and the "Brake" button, drives the physical car in the
// fixed step, and keeps the object's transform (and its wheel children) on the simulated pose.

#include <memory>

#include "engine/core/component.h"

namespace pkg::vehicle {

enum class GearSelection { Drive, Neutral, Reverse };

class CarController : public engine::Component {
public:
    // Upright at the current position, heading kept, velocities zero.
    void ResetCar();
    // The manual selector (the on-screen gear control sets it); ignored while automatic gear is on.
    void SetGear(GearSelection gear) { gear_ = gear; }
    GearSelection gear() const { return gear_; }

private:
    GearSelection gear_ = GearSelection::Drive;
};

}  // namespace pkg::vehicle
