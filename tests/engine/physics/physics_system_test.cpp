/*
 * Drives a kinematic car through a static trigger box and checks which trigger callbacks each side
 * gets. A case sets the car's position and runs one engine frame, which runs one fixed step; the
 * callbacks land in a TriggerLog on each object, which the case then counts. Time scale, disabled
 * colliders and inactive objects are varied to see when callbacks must stay away. A last case lets
 * gravity move a body and reads its transform.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

using namespace engine;
using namespace engine::physics;

namespace {

// Notes every trigger callback with the frame-phase it arrived in.
class TriggerLog : public Component {
public:
    // Entries have the form "enter:Player", with the other object's tag. Order is kept, so the
    // first and last can be checked.
    std::vector<std::string> events;
    void OnTriggerEnter(GameObject& other) override { Note("enter", other); }
    void OnTriggerStay(GameObject& other) override { Note("stay", other); }
    void OnTriggerExit(GameObject& other) override { Note("exit", other); }
    int Count(const std::string& what) const { return static_cast<int>(std::count(events.begin(), events.end(), what)); }

private:
    void Note(const char* what, GameObject& other) {
        // Checked on each callback, so any case here fails if an event arrives outside the fixed
        // step.
        EXPECT_TRUE(engine().time().inFixedStep()) << "trigger events belong to the fixed step";
        events.push_back(std::string(what) + ":" + other.tag());
    }
};

// A kinematic "car" pushed along +Z through a tall static trigger box.
class PhysicsSystemTest : public ::testing::Test {
protected:
    PhysicsSystemTest() {
        // Must equal the 0.02 that DriveTo passes to Frame: that is what makes one frame one step.
        engine.time().SetFixedDeltaTime(0.02f);
        engine.AddSystem(std::make_unique<PhysicsSystem>());
        // The logs and the car are found while the scene is built, which happens in LoadSceneNow
        // below. Member initialisers run before the constructor body, so the nullptr defaults do
        // not overwrite them.
        engine.AddSceneToBuild("S", [this](Scene& s) {
            GameObject& spot = s.CreateObject("spot");
            spot.SetTag("ParkingSpot");
            spot.transform().localPosition = {0, 1.5f, 0};
            auto& box = spot.AddComponent<BoxCollider>();
            // Sizes are full extents: the box reaches from -1 to 1 in z and from 0 to 3 in y.
            box.size = {2, 3, 2};
            box.isTrigger = true;
            spotLog = &spot.AddComponent<TriggerLog>();

            car = &s.CreateObject("car");
            car->SetTag("Player");
            car->transform().localPosition = {0, 0.75f, -5};
            car->AddComponent<Rigidbody>().isKinematic = true;
            // With a length of 4.2 the car reaches 2.1 each way, so it overlaps the box while its
            // z is between -3.1 and 3.1.
            car->AddComponent<BoxCollider>().size = {1.8f, 1.5f, 4.2f};
            carLog = &car->AddComponent<TriggerLog>();
        });
        engine.LoadSceneNow("S");
    }
    // Moves the car to z and runs one frame of one fixed step.
    void DriveTo(float z) {
        // Local equals world position here because the car has no parent. It must be set before
        // the frame, so that the step sees it.
        car->transform().localPosition.z = z;
        engine.Frame(0.02);
    }
    Engine engine;
    GameObject* car = nullptr;
    TriggerLog* spotLog = nullptr;
    TriggerLog* carLog = nullptr;
};

TEST_F(PhysicsSystemTest, EnterStayLeaveReachBothSides) {
    DriveTo(-5);
    EXPECT_TRUE(spotLog->events.empty());
    // The first stop, -3.5, is still clear of the box; -3 to 3 overlap, which makes 13 steps
    // inside: one enter, the rest available for stay.
    for (float z = -3.5f; z <= 3.5f; z += 0.5f) DriveTo(z);
    // More than one frame outside, to show that exit is not repeated.
    for (int i = 0; i < 3; ++i) DriveTo(8);
    EXPECT_EQ(spotLog->Count("enter:Player"), 1);
    EXPECT_EQ(spotLog->Count("exit:Player"), 1);
    EXPECT_GE(spotLog->Count("stay:Player"), 5);
    EXPECT_EQ(carLog->Count("enter:ParkingSpot"), 1);
    EXPECT_EQ(carLog->Count("exit:ParkingSpot"), 1);
    EXPECT_EQ(spotLog->events.front(), "enter:Player");
    EXPECT_EQ(spotLog->events.back(), "exit:Player");
}

TEST_F(PhysicsSystemTest, NothingHappensWhileTimeStandsStill) {
    // No fixed step runs at scale 0, so the car passes over the box unnoticed. Once time runs
    // again, being inside counts as a new enter.
    engine.time().SetTimeScale(0);
    for (float z = -3; z <= 3; z += 1) DriveTo(z);
    EXPECT_TRUE(spotLog->events.empty());
    engine.time().SetTimeScale(1);
    DriveTo(0);
    EXPECT_EQ(spotLog->Count("enter:Player"), 1);
}

TEST_F(PhysicsSystemTest, DisabledColliderInsideSendsNoLeaveAndReEntersFresh) {
    DriveTo(0);
    DriveTo(0);
    ASSERT_EQ(spotLog->Count("enter:Player"), 1);
    // Switching the collider off makes the system forget the overlap without a callback. Code that
    // counts enters against exits has to allow for this, as switching it on again brings a second
    // enter.
    car->GetComponent<BoxCollider>()->SetEnabled(false);
    DriveTo(0);
    DriveTo(0);
    EXPECT_EQ(spotLog->Count("exit:Player"), 0);
    car->GetComponent<BoxCollider>()->SetEnabled(true);
    DriveTo(0);
    DriveTo(0);
    EXPECT_EQ(spotLog->Count("enter:Player"), 2);
}

TEST_F(PhysicsSystemTest, DeactivatedObjectInsideSendsNoLeave) {
    DriveTo(0);
    DriveTo(0);
    // Same rule as for a disabled collider, reached through the whole object.
    car->SetActive(false);
    for (int i = 0; i < 3; ++i) DriveTo(0);
    EXPECT_EQ(spotLog->Count("exit:Player"), 0);
    EXPECT_EQ(spotLog->Count("enter:Player"), 1);
}

TEST_F(PhysicsSystemTest, DynamicBodyFallsOntoStaticGroundAndItsTransformFollows) {
    GameObject& ground = engine.activeScene()->CreateObject("ground");
    // Far along x, away from the trigger and the car. The top face is at -0.5 + 0.5 = 0.
    ground.transform().localPosition = {20, -0.5f, 0};
    ground.AddComponent<BoxCollider>().size = {10, 1, 10};
    GameObject& crate = engine.activeScene()->CreateObject("crate");
    crate.transform().localPosition = {20, 3, 0};
    crate.AddComponent<Rigidbody>().mass = 10;
    crate.AddComponent<BoxCollider>();
    // Three seconds, enough to fall and settle. The crate keeps the default box size, and its
    // centre comes to rest half a unit above the ground.
    for (int i = 0; i < 150; ++i) engine.Frame(0.02);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

}  // namespace
