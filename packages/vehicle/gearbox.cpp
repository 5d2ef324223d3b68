/*
 * Splits one signed throttle into separate drive and brake amounts and picks the resulting gear.
 * Nothing is remembered between calls, so a gear change lasts only if the caller passes the
 * returned gear back in.
 */
#include "packages/vehicle/gearbox.h"

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

namespace {

Pedals Automatic(Gear gear, float forward_speed, float throttle) {
    const bool stopped = std::fabs(forward_speed) < kNearlyStoppedMs;
    if (gear == Gear::Neutral) gear = Gear::Drive;
    Pedals out{gear, 0.0f, 0.0f};
    if (throttle > kThrottleDeadZone) {
        // Rolling backward at 3 m/s, a throttle of 0.6 brakes at 0.6; at 0.3 m/s the same throttle
        // engages Drive instead.
        if (gear == Gear::Reverse && !stopped && forward_speed < 0.0f) {
            out.brake = throttle;
        } else {
            out.gear = Gear::Drive;
            out.drive = throttle;
        }
    } else if (throttle < -kThrottleDeadZone) {
        if (gear == Gear::Drive && !stopped && forward_speed > 0.0f) {
            out.brake = -throttle;
        } else {
            out.gear = Gear::Reverse;
            // Throttle is already negative here, which is the sign that pushes backward.
            out.drive = throttle;
        }
    }
    return out;
}

Pedals Manual(Gear gear, float throttle) {
    Pedals out{gear, 0.0f, 0.0f};
    if (throttle > kThrottleDeadZone) {
        if (gear == Gear::Drive) out.drive = throttle;
        if (gear == Gear::Reverse) out.drive = -throttle;
    } else if (throttle < -kThrottleDeadZone) {
        out.brake = -throttle;
    }
    return out;
}

}  // namespace

Pedals ResolvePedals(bool automatic, Gear gear, float forward_speed, float throttle, bool brake_button) {
    throttle = std::clamp(throttle, -1.0f, 1.0f);
    Pedals out = automatic ? Automatic(gear, forward_speed, throttle) : Manual(gear, throttle);
    // Applied last so the button overrides any drive, though a gear chosen above still stands.
    if (brake_button) {
        out.drive = 0.0f;
        out.brake = 1.0f;
    }
    return out;
}

}  // namespace pkg::vehicle
