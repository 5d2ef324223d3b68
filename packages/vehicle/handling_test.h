#pragma once
// Handling measurements: each drives a fresh car built from a CarParams through a scripted manoeuvre
// on a flat test ground, through this package as the game uses it, and reports one figure.
// Used by the tests and by the `parking car-test` command. Deterministic for a given dt.

#include "packages/vehicle/car_params.h"

#include <string>
#include <string_view>

namespace pkg::vehicle {

inline constexpr float kHandlingStep = 0.0334f;  // s, the game's fixed step

// Diameter of the circle the outer front wheel traces at full lock at walking pace, m.
float MeasureTurningCircle(const CarParams& params, float dt = kHandlingStep);
// Distance from the moment full brake meets 50 km/h until the car stands, m.
float MeasureStopFrom50(const CarParams& params, float dt = kHandlingStep);
// Time from standstill to 50 km/h at full throttle, s.
float MeasureZeroTo50(const CarParams& params, float dt = kHandlingStep);
// Highest speed reached at full throttle on the straight (at most two minutes), km/h.
float MeasureTopSpeed(const CarParams& params, float dt = kHandlingStep);

struct HandlingFigures {
    float turning_circle_m = 0.0f;
    float stop_from_50_m = 0.0f;
    float zero_to_50_s = 0.0f;
    float top_speed_kmh = 0.0f;
};

HandlingFigures MeasureHandling(const CarParams& params, float dt = kHandlingStep);

// "car <index> <name>: turning circle 10.6 m; stop from 50 km/h 11.2 m; 0-50 km/h 4.3 s; top speed 165.0 km/h"
std::string FormatHandlingLine(int index, std::string_view name, const HandlingFigures& figures);

}  // namespace pkg::vehicle
