#pragma once
// Autopilot: plays a level through the real scene with the on-screen controls only — the virtual
// axes "Horizontal" (steer) and "Vertical" (pedal) and the "Brake" button — along the level's
// reference route, so a level can be checked end to end the way a player drives it.
//
//   auto& pilot = scene.CreateObject("Autopilot").AddComponent<game::Autopilot>();
//   pilot.car = level.LevelVehicle;  pilot.route = plan.route;
//   pilot.selectGear = [&](pkg::vehicle::Gear g) { gearControl.Select(g); };   // manual gear only
//
// The route is driven leg by leg (autopilot_path.h): the car stands on the brake for a moment
// before each leg (manual gear: selectGear picks Drive or Reverse then; automatic: holding back
// from standstill engages reverse), follows the leg by pure pursuit from its rear axle, keeps to
// each step's speed_kmh under a PI speed loop, slows for lower caps and for the stop that ends
// the leg, and brakes to stand at the leg's last step. There it waits wait_s, or turns to the next
// leg, or — at the route's end — holds the brake until the level ends.
//
// Put it on an object ahead of the car (or ahead of the CarController on the car) so the car reads
// the values set in the same fixed step; behind it they apply one step later. Deterministic.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/gameplay/autopilot_path.h"
#include "game/gameplay/level_file.h"
#include "packages/vehicle/car_params.h"
#include "packages/vehicle/gearbox.h"

namespace pkg::vehicle {
class CarController;
}

namespace game {

struct AutopilotTuning {
    float lookAheadForward = 4.0f;  // m from the rear axle to the aim point, driving forward
    float lookAheadReverse = 2.5f;  // m, reversing (the rear axle leads then)
    float launchAccel =
        1.5f;  // m/s^2 the aimed speed rises at, so the car meets a cap without overshoot
    float approachDecel = 1.0f;      // m/s^2 planned for slowing to lower caps and to stops
    float creepKmh = 2.0f;           // km/h, the least aimed speed short of a stop
    float stopMargin = 0.05f;        // m short of a stop where the car should stand
    float brakeDecel = 6.0f;         // m/s^2 counted on from the full brake when it goes on
    float prepareSeconds = 0.3f;     // s on the brake before each leg: gear picked, wheels turned
    float speedGain = 2.0f;          // m/s^2 asked per m/s of speed error
    float speedIntegralGain = 0.5f;  // m/s^2 per m of accumulated error (slopes, kerbs)
};

// The controls as the drive wants them in one fixed step.
struct AutopilotControls {
    float steer = 0.0f;     // -1 left .. 1 right
    float vertical = 0.0f;  // the pedal: + drives, - reverses or brakes, -1..1
    bool brake = false;
};

class Autopilot : public engine::Component {
  public:
    engine::Handle<engine::GameObject>
        car;  // the level's car (LevelData::LevelVehicle) with its CarController
    std::vector<RouteStep> route;  // read at the first fixed step the car is there
    // Manual gear: the on-screen gear control. Unset: the car's own selector is set directly.
    std::function<void(pkg::vehicle::Gear)> selectGear;
    // Set: the controls are handed here each fixed step and the virtual controls are left alone,
    // for a driver that works them another way (pressing keys, game/tools/key_pilot.h).
    std::function<void(const AutopilotControls&)> report;
    AutopilotTuning tuning;

    // --- Progress, for logs -----------------------------------------------------------------
    // Route index of the step being driven to (the last once parked); -1 before the drive began.
    int currentStep() const { return currentStep_; }
    // Standing at the route's last step, braked, for good.
    bool finished() const { return phase_ == Phase::Parked; }
    // "forward to 3/9", "reverse to 4/9", "stopping at 9/9", "wait 2.5 s at 6/25", "parked at 9/9".
    // Composed when asked: the drive itself only keeps the step.
    std::string status() const;

    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;  // lets go of the controls

  private:
    enum class Phase { Idle, Prepare, Drive, Stop, Wait, Parked };

    pkg::vehicle::CarController* Controller();
    void BeginLeg(std::size_t leg, pkg::vehicle::CarController& controller);
    void AfterStop();
    float Steer(const pkg::vehicle::CarController& controller) const;
    float Pedal(const pkg::vehicle::CarParams& params, float travelSpeed, float dt);
    void Output(float steer, float vertical, bool brake);
    void UpdateCurrentStep();

    Phase phase_ = Phase::Idle;
    std::vector<RouteLeg> legs_;
    std::size_t leg_ = 0;
    LegPath path_;
    float along_ = 0.0f;     // m, the car centre's arc length on the leg's path
    float timer_ = 0.0f;     // s left in Prepare or Wait
    float aimed_ = 0.0f;     // m/s, the speed loop's set point, rising at launchAccel
    float integral_ = 0.0f;  // m, the speed loop's accumulated error
    float steer_ = 0.0f;     // last steering value sent, -1..1
    int currentStep_ = -1;
    bool noCar_ = false;
    engine::Handle<pkg::vehicle::CarController> controller_;  // the car's, found once
    // The controls last set, and whether any are held.
    std::string steerAxis_, throttleAxis_, brakeButton_;
    bool driving_ = false;
};

}  // namespace game
