#pragma once
// Steering geometry: speed-sensitive lock, Ackermann split, and the rate the wheels turn at.

#include "packages/vehicle/car_params.h"

namespace pkg::vehicle {

// Full-lock angle of the imaginary centre wheel at this speed, radians.
float SteerLock(const CarParams& params, float speed_ms);

struct FrontWheelAngles {
    float left = 0.0f;   // radians, + = toward the car's right
    float right = 0.0f;
};

// Each front wheel's angle so both roll about one point on the rear axle's line.
FrontWheelAngles AckermannAngles(float centre_angle, float wheelbase, float track);

// Moves `current` toward `target` by at most rate * dt (both in -1..1 lock fractions).
float ApproachSteer(float current, float target, float rate, float dt);

}  // namespace pkg::vehicle
