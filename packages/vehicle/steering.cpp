#include "packages/vehicle/steering.h"

#include <algorithm>
#include <cmath>

namespace pkg::vehicle {

float SteerLock(const CarParams& params, float speed_ms) {
    const float lock = params.max_steer_deg * 3.14159265f / 180.0f;
    const float kmh = std::fabs(speed_ms) * 3.6f;
    const float span = std::max(params.steer_fade_end_kmh - params.steer_fade_start_kmh, 1.0f);
    const float t = std::clamp((kmh - params.steer_fade_start_kmh) / span, 0.0f, 1.0f);
    return lock * (1.0f + (params.high_speed_steer_fraction - 1.0f) * t);
}

FrontWheelAngles AckermannAngles(float centre_angle, float wheelbase, float track) {
    if (std::fabs(centre_angle) < 1e-6f) return {};
    // Turning radius of the rear axle's centre; the inner wheel sits half a track closer.
    const float radius = wheelbase / std::tan(std::fabs(centre_angle));
    const float inner = std::atan(wheelbase / std::max(radius - 0.5f * track, 0.05f));
    const float outer = std::atan(wheelbase / (radius + 0.5f * track));
    if (centre_angle > 0.0f) return {outer, inner};  // turning right: the right wheel is inside
    return {-inner, -outer};
}

float ApproachSteer(float current, float target, float rate, float dt) {
    const float step = rate * dt;
    return current + std::clamp(target - current, -step, step);
}

}  // namespace pkg::vehicle
