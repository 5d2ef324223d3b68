#include "game/gameplay/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/steering.h"
#include "packages/vehicle/vehicle.h"
#include "packages/vehicle/vehicle_settings.h"

namespace game {

using pkg::vehicle::CarController;
using pkg::vehicle::Gear;

namespace {

constexpr float kStoppedMs = 0.05f;     // m/s under which a braked car counts as standing
constexpr float kProjectWindow = 6.0f;  // m ahead the car's place on the path is looked for
// m/s: under the gearbox's own switch speed (0.5) a pedal against the travel would change gear
// in automatic mode instead of braking, so the loop only lets off there.
constexpr float kGearSwitchGuardMs = 0.6f;
constexpr float kIntegralLimit = 0.5f;  // m of accumulated speed error
constexpr float kGravity = 9.81f;       // m/s^2

}  // namespace

void Autopilot::Start() {
    pkg::input::Of(engine()).RegisterStandardControls();
}

CarController* Autopilot::Controller() {
    engine::GameObject* object = car.Get();
    if (!object) return nullptr;
    CarController* cached = controller_.Get();
    if (cached && &cached->gameObject() == object) return cached;
    controller_ = object->GetComponent<CarController>();
    return controller_.Get();
}

void Autopilot::FixedUpdate() {
    CarController* controller = Controller();
    noCar_ = !controller || !controller->vehicle();
    if (noCar_) return;
    const float dt = engine().time().fixedDeltaTime();
    if (phase_ == Phase::Idle) {
        legs_ = SplitRoute(route);
        if (legs_.empty()) {
            phase_ = Phase::Parked;
        } else {
            BeginLeg(0, *controller);
        }
    }
    const bool reverse = !legs_.empty() && legs_[leg_].reverse;
    const float travel =
        (reverse ? -1.0f : 1.0f) * controller->SpeedKmh() / 3.6f;  // m/s along the leg
    if (phase_ != Phase::Parked)
        along_ =
            path_.Project(OnGround(controller->transform().position()), along_, kProjectWindow);

    switch (phase_) {
        case Phase::Idle:
            break;
        case Phase::Prepare:
            Output(Steer(*controller), 0.0f, true);
            timer_ -= dt;
            if (timer_ <= 0.0f) phase_ = Phase::Drive;
            break;
        case Phase::Drive: {
            // Brake so the car stands at the stop: the brake's own distance plus the step it takes
            // to be seen (buttons settle at the next frame) and one more of margin.
            const float rolling = std::max(travel, 0.0f);
            const float brakeAt = tuning.stopMargin +
                                  rolling * rolling / (2.0f * tuning.brakeDecel) +
                                  2.0f * rolling * dt;
            if (path_.Length() - along_ <= brakeAt) {
                phase_ = Phase::Stop;
                Output(Steer(*controller), 0.0f, true);
            } else {
                Output(Steer(*controller), Pedal(controller->vehicle()->Params(), travel, dt), false);
            }
            break;
        }
        case Phase::Stop:
            Output(Steer(*controller), 0.0f, true);
            if (controller->vehicle()->Held() || std::fabs(travel) < kStoppedMs) AfterStop();
            break;
        case Phase::Wait:
            Output(steer_, 0.0f, true);
            timer_ -= dt;
            if (timer_ <= 0.0f) BeginLeg(leg_ + 1, *controller);
            break;
        case Phase::Parked:
            Output(steer_, 0.0f, true);
            break;
    }
    UpdateCurrentStep();
}

void Autopilot::OnDisable() {
    if (!driving_) return;
    driving_ = false;
    pkg::input::VirtualInput& input = pkg::input::Of(engine());
    if (auto* axis = input.GetAxis(steerAxis_)) axis->Update(0.0f);
    if (auto* axis = input.GetAxis(throttleAxis_)) axis->Update(0.0f);
    input.SetButtonUp(brakeButton_);
}

void Autopilot::BeginLeg(std::size_t leg, CarController& controller) {
    leg_ = leg;
    path_ = LegPath(OnGround(controller.transform().position()), route, legs_[leg]);
    along_ = 0.0f;
    aimed_ = 0.0f;
    integral_ = 0.0f;
    timer_ = tuning.prepareSeconds;
    phase_ = Phase::Prepare;
    if (pkg::vehicle::SettingsOf(engine()).automaticGear) return;
    const Gear wanted = legs_[leg].reverse ? Gear::Reverse : Gear::Drive;
    if (controller.gear() == wanted) return;
    if (selectGear)
        selectGear(wanted);
    else
        controller.SetGear(wanted);
}

void Autopilot::AfterStop() {
    const RouteLeg& leg = legs_[leg_];
    if (leg_ + 1 >= legs_.size()) {
        phase_ = Phase::Parked;
    } else if (route[leg.last].wait_s > 0.0f) {
        phase_ = Phase::Wait;
        timer_ = route[leg.last].wait_s;
    } else {
        CarController* controller = Controller();
        if (controller) BeginLeg(leg_ + 1, *controller);
    }
}

float Autopilot::Steer(const CarController& controller) const {
    // Pure pursuit from the rear axle, which rolls without slipping sideways in either direction.
    const pkg::vehicle::CarParams& params = controller.vehicle()->Params();
    const float wheelbase = params.wheelbase;
    const bool reverse = legs_[leg_].reverse;
    const glm::vec3 nose3 = controller.transform().forward();
    const glm::vec2 nose = glm::normalize(glm::vec2(nose3.x, nose3.z));
    const glm::vec2 rear = OnGround(controller.transform().position()) - nose * (0.5f * wheelbase);
    // Reversing, the rear axle runs half a wheelbase ahead of the centre along the path.
    const float rearAlong = along_ + (reverse ? 0.5f : -0.5f) * wheelbase;
    const float look = reverse ? tuning.lookAheadReverse : tuning.lookAheadForward;
    const float curvature =
        PursuitCurvature(rear, reverse ? -nose : nose, path_.PointAt(rearAlong + look));
    // The rear axle's path bends by tan(angle) / wheelbase; which way depends on the direction of
    // travel, so the same bend needs the opposite wheel when reversing (+ steers right).
    const float angle = std::atan(wheelbase * curvature) * (reverse ? 1.0f : -1.0f);
    const float lock = pkg::vehicle::SteerLock(params, controller.SpeedKmh() / 3.6f);
    return std::clamp(angle / lock, -1.0f, 1.0f);
}

float Autopilot::Pedal(const pkg::vehicle::CarParams& params, float travelSpeed, float dt) {
    const bool reverse = legs_[leg_].reverse;
    const float target =
        std::max(path_.SpeedAt(along_, tuning.approachDecel), tuning.creepKmh / 3.6f);
    const float before = aimed_;
    aimed_ = std::min(target, aimed_ + tuning.launchAccel * dt);
    const float error = aimed_ - travelSpeed;
    integral_ = std::clamp(integral_ + error * dt, -kIntegralLimit, kIntegralLimit);
    // The acceleration wanted: the set point's own change, plus the PI correction.
    const float accel =
        (aimed_ - before) / dt + tuning.speedGain * error + tuning.speedIntegralGain * integral_;
    // Into pedal travel through the car's own figures, so one tuning fits every car.
    const float force = (accel + params.rolling_resistance * kGravity) * params.mass;  // N
    const float drive = params.drive_force * (reverse ? params.reverse_force_share : 1.0f);
    float push = std::clamp(force >= 0.0f ? force / drive : force / params.brake_force, -1.0f, 1.0f);
    if (!pkg::vehicle::SettingsOf(engine()).automaticGear)
        return push;  // + drives the selected gear
    if (push < 0.0f && travelSpeed < kGearSwitchGuardMs) push = 0.0f;
    return reverse ? -push : push;
}

void Autopilot::Output(float steer, float vertical, bool brake) {
    CarController* controller = Controller();
    if (!controller) return;
    steer_ = steer;
    if (report) {
        report({steer, vertical, brake});
        return;
    }
    // Remembered, so the controls can be let go of even after the car is gone.
    steerAxis_ = controller->steerAxis;
    throttleAxis_ = controller->throttleAxis;
    brakeButton_ = controller->brakeButton;
    driving_ = true;
    pkg::input::VirtualInput& input = pkg::input::Of(engine());
    if (auto* axis = input.GetAxis(steerAxis_)) axis->Update(steer);
    if (auto* axis = input.GetAxis(throttleAxis_)) axis->Update(vertical);
    if (brake)
        input.SetButtonDown(brakeButton_);
    else
        input.SetButtonUp(brakeButton_);
}

void Autopilot::UpdateCurrentStep() {
    if (legs_.empty() || phase_ == Phase::Idle) {
        currentStep_ = -1;
        return;
    }
    const RouteLeg& leg = legs_[leg_];
    currentStep_ = static_cast<int>(
        phase_ == Phase::Prepare || phase_ == Phase::Drive ? path_.StepAt(along_) : leg.last);
}

std::string Autopilot::status() const {
    if (noCar_) return "no car";
    if (legs_.empty() && phase_ == Phase::Parked) return "parked (no route)";
    const int total = static_cast<int>(route.size());
    const char* what = "idle";
    if (!legs_.empty()) {
        switch (phase_) {
            case Phase::Prepare:
            case Phase::Drive:
                what = legs_[leg_].reverse ? "reverse to" : "forward to";
                break;
            case Phase::Stop:
                what = "stopping at";
                break;
            case Phase::Wait:
                what = "wait";
                break;
            case Phase::Parked:
                what = "parked at";
                break;
            case Phase::Idle:
                break;
        }
    }
    char text[64];
    if (phase_ == Phase::Wait && currentStep_ >= 0)
        std::snprintf(text, sizeof text, "wait %.1f s at %d/%d",
                      static_cast<double>(std::max(timer_, 0.0f)), currentStep_ + 1, total);
    else if (currentStep_ >= 0)
        std::snprintf(text, sizeof text, "%s %d/%d", what, currentStep_ + 1, total);
    else
        std::snprintf(text, sizeof text, "%s", what);
    return text;
}

}  // namespace game
