#pragma once
// How the pedals turn into drive and brake, and when the gear changes. Pure logic.
//
// Automatic: pressing forward while (nearly) stopped engages Drive, holding back while (nearly)
// stopped engages Reverse; pressing against the direction of travel brakes.
// Manual: the selector set from outside decides the direction; a positive throttle drives that
// way (nothing in Neutral) and a negative one brakes.

#include <cstdint>

namespace pkg::vehicle {

enum class Gear : uint8_t { Drive, Neutral, Reverse };

struct Pedals {
    Gear gear = Gear::Drive;
    float drive = 0.0f;  // -1..1, + pushes the car forward, - backward
    float brake = 0.0f;  // 0..1 of the full pedal
};

inline constexpr float kNearlyStoppedMs = 0.5f;   // m/s below which the automatic may change direction
inline constexpr float kThrottleDeadZone = 0.02f;

// forward_speed: m/s along the car's nose, negative when rolling backward.
Pedals ResolvePedals(bool automatic, Gear gear, float forward_speed, float throttle, bool brake_button);

}  // namespace pkg::vehicle
