#pragma once
// CarParams: everything that makes one car drive differently from another. SI units throughout.
// The defaults are a compact hatchback; FromStats derives one from the car table's stats.

#include <string>

#include <glm/vec3.hpp>

namespace pkg::vehicle {

struct CarParams {
    std::string name = "car";

    // --- Body ---------------------------------------------------------------------------------
    float mass = 1200.0f;                                 // kg
    glm::vec3 chassis_half_extents{0.86f, 0.55f, 2.0f};  // collision box: 1.72 m wide, 1.1 m tall, 4.0 m long
    float chassis_bottom = 0.28f;                         // m from the ground to the box's underside at rest
    // Kept below a real car's ~0.55 m: Bullet's raycast car has no anti-roll bars and tips early.
    float center_of_mass_height = 0.42f;  // m above the ground at rest
    float front_weight_share = 0.55f;     // 0..1 of the weight on the front axle at rest

    // --- Wheels and suspension ----------------------------------------------------------------
    float wheelbase = 2.55f;   // m between the axles
    float track = 1.48f;       // m between the left and right wheel centres
    float wheel_radius = 0.31f;
    float wheel_width = 0.2f;  // for drawing
    float suspension_rest_length = 0.30f;  // m, fully extended
    float suspension_travel = 0.15f;       // m of compression before the bump stop
    // Bullet multiplies stiffness and damping by the chassis mass: 35 gives ~1.9 Hz ride and
    // 7 cm of sag. Stable at a 0.0334 s step between ~20 and ~200.
    float suspension_stiffness = 35.0f;
    float damping_compression = 4.4f;
    float damping_relaxation = 2.3f;
    float roll_influence = 0.1f;  // 0..1: how much side forces roll the body; low keeps it upright
    float grip = 1.0f;            // tyre friction coefficient, dry asphalt ~1

    // --- Steering -----------------------------------------------------------------------------
    // Full lock of an imaginary centre wheel; each front wheel gets its Ackermann angle from it.
    float max_steer_deg = 33.0f;
    float steer_fade_start_kmh = 12.0f;  // full lock up to here...
    float steer_fade_end_kmh = 100.0f;   // ...falling linearly to this fraction of it here
    float high_speed_steer_fraction = 0.2f;
    float steer_rate = 3.5f;  // full-lock fractions per second the wheels turn at

    // --- Powertrain (front-wheel drive) -------------------------------------------------------
    float drive_force = 4200.0f;        // N at the tyres, at low speed
    float drive_power = 70000.0f;       // W at the tyres; caps the force at speed
    float top_speed_kmh = 165.0f;       // governed
    float reverse_force_share = 0.5f;   // of drive_force
    float reverse_top_speed_kmh = 20.0f;
    float creep_force_share = 0.15f;    // of drive_force: the least push of a barely pressed pedal
    float creep_speed_kmh = 6.0f;       // below which that least push applies
    float engine_braking = 0.5f;        // m/s^2 of slowing with the pedal up, in Drive or Reverse

    // --- Brakes and resistance ----------------------------------------------------------------
    float brake_force = 10000.0f;  // N at the tyres with the pedal fully down
    float brake_front_share = 0.62f;
    float handbrake_force = 6000.0f;  // N on the rear wheels
    float rolling_resistance = 0.012f;  // coefficient: force = this * weight
    float drag_area = 0.65f;            // m^2, drag coefficient times frontal area
};

// A CarParams from the car table's four stats, each 0..1 (out-of-range values are clamped):
//   health          -> mass     1050 .. 1450 kg                 (a tougher car is a heavier one)
//   healthRecovery  -> brakes   7.0 .. 10.0 m/s^2 of pedal deceleration (force = that * mass)
//   stamina         -> engine   2.4 .. 4.6 m/s^2 of launch push, 50 .. 120 kW, governed at 150 .. 175 km/h
//   staminaRecovery -> grip     0.95 .. 1.20 tyre friction       (cornering, and the brakes' limit)
// Size and steering stay the defaults here; a car model sets its own (pkg::vehicle::ModelParams):
// the shipped cars measure turning circles of 9.5-11.5 m, 50-0 km/h in 10.3-11.6 m and 0-50 km/h
// in 3.3-4.4 s at a 0.0334 s step (`parking car-test`).
CarParams FromStats(float health, float healthRecovery, float stamina, float staminaRecovery);

}  // namespace pkg::vehicle
