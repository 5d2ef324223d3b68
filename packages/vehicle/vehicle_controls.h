#pragma once
// What the driver does in one fixed step.

namespace pkg::vehicle {

struct VehicleControls {
    float steer = 0.0f;     // -1..1, + = right
    float throttle = 0.0f;  // -1..1, the "Vertical" axis: + forward, - back / brake
    bool brake = false;     // full brake on all wheels
    bool handbrake = false; // rear wheels
};

}  // namespace pkg::vehicle
