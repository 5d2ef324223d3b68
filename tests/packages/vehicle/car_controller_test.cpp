// The car component in a real engine: physics system, the package's settings and transform sync,
// the virtual axes it reads, and the trigger events its chassis causes.

#include "packages/vehicle/car_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/physics/collider_components.h"
#include "engine/physics/physics_system.h"
#include "packages/input/virtual_input_system.h"
#include "packages/vehicle/vehicle.h"
#include "packages/vehicle/vehicle_settings.h"

namespace pkg::vehicle {
namespace {

using engine::GameObject;
using engine::physics::BoxCollider;

constexpr float kDt = 0.0334f;

// Nearest whole step, so Steps(1) is 30 (29.94 rounded) and Steps(1.5f) is 45 (44.91 rounded).
int Steps(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }

// Distance over the ground, ignoring height, because the car's y shifts as it drops, tips or
// settles on its springs. Points (3, 9, 0) and (0, 0, 4) are 5 apart.
float Planar(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Notes each trigger callback as "<phase>:<other tag>" and whether all arrived inside a fixed step.
class TriggerLog : public engine::Component {
public:
    // Kept in order of arrival, so the first and last entries show whether enter came first and
    // exit last.
    std::vector<std::string> events;
    bool allInFixedStep = true;

    void OnTriggerEnter(GameObject& other) override { Note("enter", other); }
    void OnTriggerStay(GameObject& other) override { Note("stay", other); }
    void OnTriggerExit(GameObject& other) override { Note("exit", other); }
    // Matches the whole string, so "enter:Player" counts neither stays nor other tags.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }

private:
    void Note(const char* what, GameObject& other) {
        // Latches: one callback outside a fixed step leaves the flag false for good, whatever
        // follows.
        allInFixedStep = allInFixedStep && engine().time().inFixedStep();
        events.push_back(std::string(what) + ":" + other.tag());
    }
};

// A flat lot with the car at the origin (nose +Z) and a tall trigger box ("Bay") 9..15 m ahead.
// One frame is exactly one fixed step.
struct Lot {
    // Systems and controls are set up before the scene loads, so the car's components find them.
    // The scene builder then fills the raw pointers below, which own nothing.
    Lot() {
        engine.time().SetFixedDeltaTime(kDt);
        engine.AddSystem(std::make_unique<engine::physics::PhysicsSystem>());
        settings = &engine.AddSystem(std::make_unique<VehicleSettings>());
        input = &pkg::input::Of(engine);
        input->RegisterStandardControls();
        engine.AddSceneToBuild("Lot", [this](engine::Scene& s) {
            GameObject& ground = s.CreateObject("Ground");
            ground.transform().localPosition = {0, -0.5f, 0};
            ground.AddComponent<BoxCollider>().size = {200, 1, 200};

            GameObject& bay = s.CreateObject("Bay");
            bay.SetTag("ParkingSpot");
            bay.transform().localPosition = {0, 1.5f, 12};
            auto& box = bay.AddComponent<BoxCollider>();
            box.size = {4, 3, 6};
            box.isTrigger = true;
            bayLog = &bay.AddComponent<TriggerLog>();

            car = &s.CreateObject("Car");
            car->SetTag("Player");
            controller = &car->AddComponent<CarController>();
            // Sits on the same object as the controller, so it hears the events caused by the
            // chassis that the controller creates.
            carLog = &car->AddComponent<TriggerLog>();
        });
        engine.LoadSceneNow("Lot");
        Run(Steps(1.0f));  // settle on the springs
    }

    // Values stay in force until the next call, across any number of frames, so a test must
    // release the pedals explicitly.
    void Set(float steer, float throttle, bool brake) {
        input->GetAxis("Horizontal")->Update(steer);
        input->GetAxis("Vertical")->Update(throttle);
        if (brake)
            input->SetButtonDown("Brake");
        else
            input->SetButtonUp("Brake");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(engine.time().fixedDeltaTime());
    }
    // Runs frames until `done` holds (at most `limit`); false when it never did.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        // Tests before each step, so a condition that already holds costs no frame. With a limit
        // of 2 it looks before step one, before step two and once more after the last, so a
        // condition met by the final step still counts.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Run(1);
        }
        return done();
    }
    glm::vec3 Position() const { return car->transform().position(); }
    // Signed: negative while the car rolls backwards, which the gear tests rely on.
    float Speed() const { return controller->SpeedKmh(); }

    engine::Engine engine;
    VehicleSettings* settings = nullptr;
    pkg::input::VirtualInput* input = nullptr;
    GameObject* car = nullptr;
    CarController* controller = nullptr;
    TriggerLog* bayLog = nullptr;
    TriggerLog* carLog = nullptr;
};

TEST(CarController, DrivesIntoTheBayStaysAndLeavesWithEventsOnBothSidesInsideTheFixedStep) {
    Lot lot;
    lot.Set(0, 1, false);
    // Braking starts at z = 6, three metres before the bay's near edge, so that the car comes to
    // rest inside the box and not beyond it.
    ASSERT_TRUE(lot.RunUntil([&] { return lot.Position().z > 6; }, Steps(5)));
    lot.Set(0, 0, true);
    ASSERT_TRUE(lot.RunUntil([&] { return lot.controller->vehicle()->Held(); }, Steps(3)));
    // Another 30 steps at rest inside the bay, each of which must bring a stay event; hence the
    // lower bound of Steps(1) below.
    lot.Run(Steps(1));
    EXPECT_EQ(lot.bayLog->Count("enter:Player"), 1);
    EXPECT_EQ(lot.carLog->Count("enter:ParkingSpot"), 1);
    EXPECT_EQ(lot.bayLog->Count("exit:Player"), 0);
    const int stays = lot.bayLog->Count("stay:Player");
    EXPECT_GE(stays, Steps(1));

    // Paused: no step, no event, no motion, even with the pedal down.
    const glm::vec3 parked = lot.Position();
    // Frames still run at scale 0 but no fixed step does, so the comparisons below can be exact.
    lot.engine.time().SetTimeScale(0);
    lot.Set(0, 1, false);
    lot.Run(20);
    EXPECT_EQ(lot.bayLog->Count("stay:Player"), stays);
    EXPECT_EQ(lot.Position(), parked);
    lot.engine.time().SetTimeScale(1);

    // The throttle set during the pause is still held and now takes effect. The bay ends at z =
    // 15; going on to 20 lets the tail clear it, and the extra frames leave time for the exit
    // event.
    ASSERT_TRUE(lot.RunUntil([&] { return lot.Position().z > 20; }, Steps(5)));
    lot.Run(3);
    // Each log names the other object's tag, so the expected tag swaps with the log. Both must
    // have seen one enter, one exit and more stays than before the pause.
    for (TriggerLog* log : {lot.bayLog, lot.carLog}) {
        const std::string other = log == lot.bayLog ? "Player" : "ParkingSpot";
        EXPECT_EQ(log->Count("enter:" + other), 1);
        EXPECT_EQ(log->Count("exit:" + other), 1);
        EXPECT_GT(log->Count("stay:" + other), stays);
        EXPECT_EQ(log->events.front(), "enter:" + other);
        EXPECT_EQ(log->events.back(), "exit:" + other);
        EXPECT_TRUE(log->allInFixedStep);
    }
}

TEST(CarController, SameInputsGiveTheSameState) {
    // Builds a whole new engine per run, so nothing is shared between the two. The inputs mix
    // steering, throttle, back and brake, and the hashes must be equal, with no tolerance.
    auto run = [] {
        Lot lot;
        lot.Set(0.4f, 1, false);
        lot.Run(Steps(3));
        lot.Set(-1, -1, false);
        lot.Run(Steps(2));
        lot.Set(0, 0, true);
        lot.Run(Steps(1));
        return lot.controller->vehicle()->StateHash();
    };
    const uint64_t first = run();
    EXPECT_EQ(run(), first);
}

TEST(CarController, ResetPutsATippedCarUprightWhereItLies) {
    Lot lot;
    // The right factor applies first: a 30 degree yaw, then a 90 degree roll about world Z. Up
    // becomes (-1, 0, 0) and the nose (0, 0.5, 0.87), so the car starts on its side with its nose
    // raised.
    const glm::quat rolled = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)) *
                             glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    lot.car->transform().SetPositionAndRotation({5, 1.2f, 3}, rolled);
    lot.Run(Steps(2));
    ASSERT_LT(lot.car->transform().up().y, 0.5f) << "the car should lie on its side";
    // Noted after two seconds of falling and settling, since the reset must keep the place where
    // the car lies, not where it was dropped.
    const glm::vec3 tipped = lot.Position();
    const glm::vec3 nose = lot.car->transform().forward();

    lot.controller->ResetCar();
    // No frame has run since the reset, so ResetCar() has to update the transform itself and not
    // wait for the next sync.
    EXPECT_NEAR(lot.car->transform().up().y, 1.0f, 1e-4f);
    EXPECT_NEAR(Planar(lot.Position(), tipped), 0.0f, 1e-3f);
    const glm::vec3 heading = lot.car->transform().forward();
    // A tipped car's nose may point up or down, so only its ground direction is compared. The
    // 0.999 limit allows about 2.5 degrees.
    const glm::vec3 before = glm::normalize(glm::vec3(nose.x, 0, nose.z));
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(heading.x, 0, heading.z)), before), 0.999f);

    // The pose must also hold under physics: a second later every wheel touches the ground and the
    // car has drifted less than 5 cm.
    lot.Run(Steps(1));
    EXPECT_EQ(lot.controller->vehicle()->WheelsInContact(), kWheelCount);
    EXPECT_NEAR(Planar(lot.Position(), tipped), 0.0f, 0.05f);
    EXPECT_NEAR(lot.car->transform().up().y, 1.0f, 1e-3f);
}

TEST(CarController, AutomaticGearReversesWhenBackIsHeldFromStandstill) {
    Lot lot;
    // The gear setting is left at its default here, so this test depends on that default being
    // automatic.
    lot.Set(0, -1, false);
    lot.Run(Steps(2));
    EXPECT_EQ(lot.controller->gear(), Gear::Reverse);
    EXPECT_LT(lot.Speed(), -5.0f);
    EXPECT_LT(lot.Position().z, -1.5f);
}

TEST(CarController, ManualGearBrakesOnBackAndReversesOnlyInReverse) {
    Lot lot;
    lot.settings->automaticGear = false;
    lot.Set(0, 1, false);
    lot.Run(Steps(1.5f));
    ASSERT_GT(lot.Speed(), 10.0f);

    lot.Set(0, -1, false);
    float slowest = lot.Speed();
    for (int i = 0; i < Steps(3); ++i) {
        lot.Run(1);
        // Tracks the minimum over every step, because the final speed alone would miss a short
        // roll backwards that had stopped by the end.
        slowest = std::min(slowest, lot.Speed());
    }
    EXPECT_GT(slowest, -0.5f) << "back in Drive must brake, never reverse";
    EXPECT_NEAR(lot.Speed(), 0.0f, 0.5f);
    EXPECT_EQ(lot.controller->gear(), Gear::Drive);

    const float z = lot.Position().z;
    lot.controller->SetGear(Gear::Reverse);
    // In Reverse the forward pedal drives backwards, so the same axis value as at the start must
    // now give a negative speed.
    lot.Set(0, 1, false);
    lot.Run(Steps(2));
    EXPECT_EQ(lot.controller->gear(), Gear::Reverse);
    EXPECT_LT(lot.Speed(), -5.0f);
    EXPECT_LT(lot.Position().z, z - 1.5f);
}

TEST(CarController, MovingTheObjectTeleportsTheCarToRestThere) {
    Lot lot;
    lot.Set(0, 1, false);
    lot.Run(Steps(2));
    ASSERT_GT(lot.Speed(), 15.0f);

    const glm::vec3 target{-10, 0, 30};
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Pedals are released before the move; held throttle would drive the car away from the target
    // during the second that follows.
    lot.Set(0, 0, false);
    // The quarter turn about Y takes the nose from +Z to +X. Writing the transform is the whole
    // request: no controller call is made.
    lot.car->transform().SetPositionAndRotation(target, facing);
    lot.Run(Steps(1));
    EXPECT_NEAR(lot.Speed(), 0.0f, 0.2f);
    EXPECT_NEAR(Planar(lot.Position(), target), 0.0f, 0.05f);
    // The physics body is checked as well as the object, since a move that reached only one of
    // them would leave the two apart.
    EXPECT_NEAR(Planar(lot.controller->vehicle()->Pose().position, target), 0.0f, 0.05f);
    EXPECT_GT(glm::dot(lot.car->transform().forward(), facing * glm::vec3(0, 0, 1)), 0.999f);
}

}  // namespace
}  // namespace pkg::vehicle
