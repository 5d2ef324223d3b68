/*
 * Builds a CarSpec from four stats by clamped linear scaling, with forces derived from the mass
 * computed first.
 */
#include "packages/vehicle/car_spec.h"

#include <algorithm>

namespace pkg::vehicle {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

CarSpec FromStats(float health, float healthRecovery, float stamina, float staminaRecovery) {
    CarSpec spec;
    spec.mass = Lerp(1050.0f, 1450.0f, health);
    spec.brake_force = Lerp(7.8f, 9.2f, healthRecovery) * spec.mass;
    // Drive force scales with mass, so launch acceleration depends on stamina alone: 0.5 for
    // health and stamina gives 3.25 * 1250 = 4062.5 N.
    spec.drive_force = Lerp(3.0f, 3.5f, stamina) * spec.mass;
    spec.drive_power = Lerp(60000.0f, 90000.0f, stamina);
    spec.top_speed_kmh = Lerp(150.0f, 175.0f, stamina);
    spec.grip = Lerp(0.95f, 1.2f, staminaRecovery);
    spec.handbrake_force = 0.45f * spec.mass * 9.81f;
    return spec;
}

}  // namespace pkg::vehicle
