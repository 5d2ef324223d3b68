/*
 * Scales four stats linearly into a car's mass, forces, engine power, governed speed and grip,
 * leaving the remaining fields at their struct defaults.
 */
#include "packages/vehicle/car_params.h"

#include <algorithm>

namespace pkg::vehicle {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

CarParams FromStats(float health, float healthRecovery, float stamina, float staminaRecovery) {
    CarParams params;
    params.mass = Lerp(1050.0f, 1450.0f, health);
    // Mass has to be set before this line, because the forces are accelerations times mass: 0.5
    // for both stats gives 8.5 * 1250 = 10625 N.
    params.brake_force = Lerp(7.0f, 10.0f, healthRecovery) * params.mass;
    params.drive_force = Lerp(2.4f, 4.6f, stamina) * params.mass;
    params.drive_power = Lerp(50000.0f, 120000.0f, stamina);
    params.top_speed_kmh = Lerp(150.0f, 175.0f, stamina);
    params.grip = Lerp(0.95f, 1.2f, staminaRecovery);
    params.handbrake_force = 0.45f * params.mass * 9.81f;
    return params;
}

}  // namespace pkg::vehicle
