/*
 * Measures how a set of car parameters handles by driving a simulated car through scripted
 * manoeuvres. Each measurement builds its own ground, world and car, so no run inherits speed or
 * position from another. The manoeuvres feed controls in one fixed step at a time and read the
 * car's pose or speed back after it. Simulated time is capped in each run, so a car that never
 * reaches its goal still ends the loop.
 */
#include "packages/vehicle/handling_test.h"

#include "engine/physics/physics_world.h"
#include "packages/vehicle/low_speed_assist.h"
#include "packages/vehicle/vehicle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

namespace pkg::vehicle {

namespace physics = engine::physics;

namespace {

constexpr float k50KmhMs = 50.0f / 3.6f;
constexpr float kPi = 3.14159265f;

// A flat 600 m square with the car at its centre, nose +Z, settled on its wheels.
class TestGround {
public:
    TestGround(const CarParams& params, float dt) : dt_(dt) {
        world_.SetFixedStep(dt);
        physics::BodyDef ground;
        // The slab is 1 m in half-height, so centring it at -1 puts its top surface at y = 0.
        ground.pose.position = {0.0f, -1.0f, 0.0f};
        physics::ColliderDef slab;
        slab.shape = physics::ShapeDef::Box({300.0f, 1.0f, 300.0f});
        ground.colliders.push_back(slab);
        world_.CreateBody(ground);
        VehicleDef def;
        def.params = params;
        car_ = std::make_unique<Vehicle>(world_, def);
        VehicleControls hold;
        hold.brake = true;
        // One second with the brake held lets the suspension settle before measuring; at dt =
        // 0.0334 that is 29 steps.
        for (int i = 0; i < static_cast<int>(1.0f / dt); ++i) Step(hold);
    }

    void Step(const VehicleControls& controls) {
        // The car takes its controls before the world advances, and both use the same dt.
        car_->FixedStep(dt_, controls);
        world_.Step(dt_);
    }

    // Long runs would leave the square and lose float precision far from the origin. The ground
    // is the same everywhere, so shifting the car back along the straight changes nothing.
    void KeepNearOrigin() {
        physics::Pose body = car_->BodyPose();
        // Only z is checked, which suits straight runs along the nose: a car at z = 151 moves to
        // -149, still well inside the square.
        if (body.position.z < 150.0f) return;
        body.position.z -= 300.0f;
        world_.Teleport(car_->ChassisBody(), body);
    }

    Vehicle& Car() { return *car_; }
    float Dt() const { return dt_; }

private:
    float dt_;
    physics::PhysicsWorld world_;
    std::unique_ptr<Vehicle> car_;
};

// Least-squares circle through points (Kasa's fit), returns the diameter.
float FitCircleDiameter(const std::vector<glm::vec2>& points) {
    // Minimise sum (x^2 + y^2 + a x + b y + c)^2: a 3x3 linear system, solved by Cramer's rule.
    double sxx = 0, sxy = 0, syy = 0, sx = 0, sy = 0, sxz = 0, syz = 0, sz = 0;
    const double n = static_cast<double>(points.size());
    for (glm::vec2 p : points) {
        const double x = p.x, y = p.y, z = x * x + y * y;
        sxx += x * x; sxy += x * y; syy += y * y; sx += x; sy += y;
        sxz += x * z; syz += y * z; sz += z;
    }
    const std::array<std::array<double, 3>, 3> m{{{sxx, sxy, sx}, {sxy, syy, sy}, {sx, sy, n}}};
    const std::array<double, 3> r{-sxz, -syz, -sz};
    auto det = [](const std::array<std::array<double, 3>, 3>& a) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double d = det(m);
    // A vanishing determinant means the points don't define a circle, for example when they all
    // lie on one line; 0 then stands for no result.
    if (std::fabs(d) < 1e-12) return 0.0f;
    std::array<double, 3> solution{};
    for (int col = 0; col < 3; ++col) {
        // Cramer's rule: each unknown is the determinant with its own column replaced by the
        // right-hand side, divided by the original determinant.
        auto replaced = m;
        for (int row = 0; row < 3; ++row) replaced[row][col] = r[row];
        solution[col] = det(replaced) / d;
    }
    const double a = solution[0], b = solution[1], c = solution[2];
    // The radius is sqrt(a^2/4 + b^2/4 - c). A circle of radius 5 about the origin has a = b = 0
    // and c = -25, giving a diameter of 10.
    return static_cast<float>(2.0 * std::sqrt(a * a / 4 + b * b / 4 - c));
}

float PlanarDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

// Drives at 5 km/h on full lock and fits a circle to the path of the outer front wheel's centre.
// If time runs out before a full turn, the fit uses the arc recorded so far; fewer than eight
// points return 0.
float MeasureTurningCircle(const CarParams& params, float dt) {
    TestGround ground(params, dt);
    Vehicle& car = ground.Car();
    constexpr float kTargetSpeed = 5.0f / 3.6f;
    VehicleControls controls;
    controls.steer = 1.0f;  // right, so the left front wheel runs outside
    std::vector<glm::vec2> trace;
    float turned = 0.0f;
    float last_yaw = YawOf(car.Pose());
    const int max_steps = static_cast<int>(90.0f / dt);
    for (int i = 0; i < max_steps && turned < 2.0f * kPi; ++i) {
        // Proportional speed control: 0.5 m/s or more below the target gives full throttle, 0.1
        // m/s below gives 0.2, and overshooting turns the throttle negative.
        controls.throttle = std::clamp((kTargetSpeed - car.SpeedMs()) * 2.0f, -1.0f, 1.0f);
        ground.Step(controls);
        const float yaw = YawOf(car.Pose());
        float delta = yaw - last_yaw;
        // Yaw jumps by a full turn at +/-pi. Going from 3.1 to -3.1 reads as -6.2, and adding 2 pi
        // restores the real change of about 0.08.
        if (delta > kPi) delta -= 2.0f * kPi;
        if (delta < -kPi) delta += 2.0f * kPi;
        // Updated during the warm-up too, so the first recorded delta covers one step and not the
        // whole four seconds.
        last_yaw = yaw;
        // Record one full turn once the wheels are at full lock and the speed has settled.
        if (static_cast<float>(i) * dt < 4.0f) continue;
        turned += std::fabs(delta);
        const glm::vec3 wheel = car.Wheel(static_cast<int>(WheelIndex::FrontLeft)).pose.position;
        trace.push_back({wheel.x, wheel.z});
    }
    return trace.size() < 8 ? 0.0f : FitCircleDiameter(trace);
}

float MeasureStopFrom50(const CarParams& params, float dt) {
    TestGround ground(params, dt);
    Vehicle& car = ground.Car();
    VehicleControls controls;
    controls.throttle = 1.0f;
    const int max_steps = static_cast<int>(30.0f / dt);
    int i = 0;
    // Stops at the first step at or above 50 km/h, usually slightly past it, which is why the
    // distance is scaled afterwards.
    for (; i < max_steps && car.SpeedMs() < k50KmhMs; ++i) {
        ground.Step(controls);
        ground.KeepNearOrigin();
    }
    const float start_speed = car.SpeedMs();
    const glm::vec3 start = car.Pose().position;
    controls.throttle = 0.0f;
    controls.brake = true;
    // KeepNearOrigin must stay out of this loop: its 300 m shift would be counted as braking
    // distance.
    for (int j = 0; j < max_steps && std::fabs(car.SpeedMs()) > 0.05f; ++j) ground.Step(controls);
    // Braking distance grows with the square of speed: scale from the speed the step caught.
    const float scale = (k50KmhMs / start_speed) * (k50KmhMs / start_speed);
    // Caught at 14.2 m/s, the scale is (13.89 / 14.2)^2, about 0.957, so an 11 m stop is reported
    // as about 10.5 m.
    return PlanarDistance(car.Pose().position, start) * scale;
}

float MeasureZeroTo50(const CarParams& params, float dt) {
    TestGround ground(params, dt);
    Vehicle& car = ground.Car();
    VehicleControls controls;
    controls.throttle = 1.0f;
    float previous = car.SpeedMs();
    const int max_steps = static_cast<int>(30.0f / dt);
    for (int i = 0; i < max_steps; ++i) {
        ground.Step(controls);
        ground.KeepNearOrigin();
        const float speed = car.SpeedMs();
        if (speed >= k50KmhMs) {
            // Interpolates inside the step that crosses 50 km/h, so the result isn't rounded to
            // whole steps. With i = 100 and speed rising from 13.8 to 14.0, within is about 0.44
            // and the time 100.44 * dt. The 1e-6 floor prevents division by zero.
            const float within = (k50KmhMs - previous) / std::max(speed - previous, 1e-6f);
            return (static_cast<float>(i) + within) * dt;
        }
        previous = speed;
    }
    // The time limit doubles as the result for a car that never reaches 50 km/h.
    return 30.0f;
}

float MeasureTopSpeed(const CarParams& params, float dt) {
    TestGround ground(params, dt);
    Vehicle& car = ground.Car();
    VehicleControls controls;
    controls.throttle = 1.0f;
    float top = 0.0f;
    // Starting at -1 keeps the first ten-second check from ending the run, since top is at least 0
    // by then.
    float top_ten_seconds_ago = -1.0f;
    const int ten_seconds = static_cast<int>(10.0f / dt);
    const int max_steps = static_cast<int>(120.0f / dt);
    for (int i = 1; i <= max_steps; ++i) {
        ground.Step(controls);
        ground.KeepNearOrigin();
        // Keeps the highest speed seen, so a later dip doesn't lower the result.
        top = std::max(top, car.SpeedKmh());
        if (i % ten_seconds == 0) {
            if (top - top_ten_seconds_ago < 0.05f) break;  // no longer gaining
            top_ten_seconds_ago = top;
        }
    }
    return top;
}

HandlingFigures MeasureHandling(const CarParams& params, float dt) {
    // The order of these calls must match the field order of HandlingFigures.
    return {MeasureTurningCircle(params, dt), MeasureStopFrom50(params, dt), MeasureZeroTo50(params, dt),
            MeasureTopSpeed(params, dt)};
}

std::string FormatHandlingLine(int index, std::string_view name, const HandlingFigures& figures) {
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  ": turning circle %.1f m; stop from 50 km/h %.1f m; 0-50 km/h %.1f s; top speed %.1f km/h",
                  figures.turning_circle_m, figures.stop_from_50_m, figures.zero_to_50_s, figures.top_speed_kmh);
    // The name is joined outside the fixed buffer, so a long one can't cut off the figures.
    return "car " + std::to_string(index) + " " + std::string(name) + numbers;
}

}  // namespace pkg::vehicle
