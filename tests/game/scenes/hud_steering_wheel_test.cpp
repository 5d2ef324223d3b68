// The steering wheel as a player's finger or mouse uses it: dragged round its centre it turns and
// steers, let go it springs back and hands the axis back, and a pause takes it out of the hand.

#include "game/scenes/hud_steering_wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "game/menus/settings/settings_keys.h"
#include "game/scenes/hud_builder.h"
#include "packages/input/virtual_input_system.h"

namespace game {
namespace {

using engine::GameObject;

constexpr double kFrame_s = 1.0 / 60;
constexpr int kFinger = 4;

// Builds the HUD with the on-screen controls on and the wheel chosen, then drives it only through
// injected pointer events. Results are read from the shared input axis and the wheel's picture.
class SteeringWheelTest : public ::testing::Test {
  protected:
    SteeringWheelTest() {
        ui = &engine.AddSystem(std::make_unique<engine::ui::UiSystem>());
        engine.prefs().SetInt(settings::kOnScreenControlsKey, 1);
        engine.prefs().SetInt(settings::kSteeringControlKey, 1);
        // Building the scene fills hud, so Wheel() and Component() can be used only after the load
        // below.
        engine.AddSceneToBuild("Hud", [this](engine::Scene& s) { hud = BuildGameplayHud(s, {}); });
        engine.LoadSceneNow("Hud");
        engine.Frame(kFrame_s);
    }
    void Frames(double seconds) {
        // The small slack absorbs rounding in the summed time, so 0.5 s gives 30 frames and not a
        // 31st.
        for (double t = 0; t < seconds - 1e-9; t += kFrame_s) engine.Frame(kFrame_s);
    }
    GameObject& Wheel() { return *hud.controls.steeringWheel; }
    const SteeringWheel& Component() { return *Wheel().GetComponent<SteeringWheel>(); }
    // A point `share` of the radius out from the wheel's centre, `deg` clockwise from the top.
    glm::vec2 At(float deg, float share = 0.8f) {
        const engine::ui::Rect r = ui->RectOf(engine, Wheel());
        const float radius = r.size().x * 0.5f * share;
        const float rad = deg * 3.14159265f / 180;
        // Screen y grows downward, so the minus sign puts 0 degrees at the top; 90 degrees gives
        // (radius, 0), the right-hand side.
        return r.center() + glm::vec2(std::sin(rad), -std::cos(rad)) * radius;
    }
    // Presses at the first angle and drags through the rest, 15 degrees a move.
    void Drag(const std::vector<float>& degs) {
        ui->InjectPointerDown(engine, kFinger, At(degs.front()));
        for (size_t i = 1; i < degs.size(); ++i) {
            const float from = degs[i - 1], to = degs[i];
            // Short moves make the way round plain, where one jump of half a turn could be read in
            // either direction. From 0 to 90 takes 6 moves of 15 degrees, from 180 to 200 takes 2
            // of 10; equal angles still give one move.
            const int moves = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / 15)));
            for (int m = 1; m <= moves; ++m)
                ui->InjectPointerMove(engine, kFinger, At(from + (to - from) * m / moves));
        }
    }
    void Release() { ui->InjectPointerUp(engine, kFinger, At(0)); }
    float Steering() { return pkg::input::Of(engine).GetAxisValue(pkg::input::kHorizontal); }
    float PictureTurn() { return Wheel().GetComponent<engine::ui::Image>()->rotationDeg; }

    engine::Engine engine;
    // Borrowed: the engine owns the system.
    engine::ui::UiSystem* ui = nullptr;
    HudRefs hud;
};

TEST_F(SteeringWheelTest, ShowsInPlaceOfTheArrowsAndADragRoundItSteers) {
    EXPECT_TRUE(Wheel().activeInHierarchy());
    EXPECT_FALSE(hud.controls.steerLeft->activeInHierarchy());
    EXPECT_FALSE(hud.controls.steerRight->activeInHierarchy());
    // The expected values follow from full lock at 120 degrees: 90 / 120 = 0.75 and -60 / 120 =
    // -0.5. What counts is the angle travelled since the press, so 90 to 150 gives 60 / 120 = 0.5,
    // and 210 to 150 gives -0.5 although the angle wraps on the way. The 200 degree drag is held
    // at 1.
    const struct {
        const char* what;
        std::vector<float> degs;
        float steering;
    } cases[] = {
        {"a quarter turn right", {0, 90}, 0.75f},
        {"sixty degrees left", {0, -60}, -0.5f},
        {"taken hold of at the side: only the way round counts", {90, 150}, 0.5f},
        {"past full lock it stops there", {0, 90, 180, 200}, 1.0f},
        {"across the bottom, where the angle wraps round", {210, 180, 150}, -0.5f},
        {"right, then back past the centre", {0, 90, -30}, -0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Drag(c.degs);
        EXPECT_NEAR(Steering(), c.steering, 1e-3f);
        EXPECT_NEAR(PictureTurn(), c.steering * Component().maxTurnDeg, 0.1f);
        Frames(0.5);
        EXPECT_NEAR(Steering(), c.steering, 1e-3f) << "held, it stays";
        Release();
        Frames(0.05);
        EXPECT_GT(std::abs(Steering()), 0.0f) << "it springs back, not jumps";
        EXPECT_LT(std::abs(Steering()), std::abs(c.steering));
        Frames(0.25);
        // Compared exactly: within 0.3 s of the release, even from full lock, the wheel has to
        // land on the centre and not merely approach it. The next case relies on starting from
        // there.
        EXPECT_EQ(Steering(), 0.0f);
        EXPECT_EQ(PictureTurn(), 0.0f);
    }
    // Centred and let go, it leaves the axis to whoever else sets it (the autopilot, a replay).
    pkg::input::Of(engine).GetAxis(pkg::input::kHorizontal)->Update(0.4f);
    // This is longer than the spring back took above, so a wheel that went on writing its own zero
    // would have replaced the 0.4 by now.
    Frames(0.5);
    EXPECT_EQ(Steering(), 0.4f);
    EXPECT_NEAR(PictureTurn(), 0.4f * Component().maxTurnDeg, 0.1f)
        << "its picture shows their steering";
}

TEST_F(SteeringWheelTest, NearTheCentreADragKeepsStill) {
    ui->InjectPointerDown(engine, kFinger, At(0));
    ui->InjectPointerMove(engine, kFinger, At(0, 0.05f));    // into the middle
    ui->InjectPointerMove(engine, kFinger, At(180, 0.05f));  // across it
    ui->InjectPointerMove(engine, kFinger, At(180));         // and out the far side
    // The finger has gone from the top to the bottom, half a turn by angle, but through the
    // middle, so none of it counts.
    EXPECT_EQ(Steering(), 0.0f);
    ui->InjectPointerMove(engine, kFinger, At(210));
    // Turning resumes from where the finger came out: 180 to 210 is 30 degrees, and 30 / 120 =
    // 0.25.
    EXPECT_NEAR(Steering(), 0.25f, 1e-3f);
    Release();
}

TEST_F(SteeringWheelTest, APauseTakesTheWheelOutOfTheHandAndResumeFindsItCentred) {
    // Both orders matter: in one the finger lifts while time stands still, in the other it is
    // still down when time runs again. Neither may leave a hold behind.
    for (const bool releasedInThePause : {true, false}) {
        SCOPED_TRACE(releasedInThePause ? "let go during the pause" : "still held at resume");
        Drag({0, 90});
        EXPECT_NEAR(Steering(), 0.75f, 1e-3f);
        engine.time().SetTimeScale(0);
        Frames(0.5);
        EXPECT_FALSE(Component().held());
        EXPECT_EQ(Steering(), 0.0f) << "centred on the real clock while the game stands";
        ui->InjectPointerMove(engine, kFinger, At(120));  // the same finger turns nothing now
        EXPECT_EQ(Steering(), 0.0f);
        if (releasedInThePause) Release();
        engine.time().SetTimeScale(1);
        Frames(0.5);
        EXPECT_EQ(Steering(), 0.0f);
        // A move alone must not take hold again, even with the finger still down from before the
        // pause; that needs a new press.
        ui->InjectPointerMove(engine, kFinger, At(150));
        EXPECT_EQ(Steering(), 0.0f);
        // Lifts the finger that stayed down, so that the next drag starts with a real press.
        if (!releasedInThePause) Release();
    }
    Drag({0, 30});  // taken again, it steers again
    EXPECT_NEAR(Steering(), 0.25f, 1e-3f);
    // Hidden mid-drag (the touch controls switched off), it centres at once.
    Wheel().SetActive(false);
    // No frame runs between the hiding and this read, so the centring can't wait for the next
    // update.
    EXPECT_EQ(Steering(), 0.0f);
}

TEST_F(SteeringWheelTest, TheSettingSwapsArrowsAndWheelInARunningLevel) {
    engine.prefs().SetInt(settings::kSteeringControlKey, 0);
    engine.Frame(kFrame_s);
    EXPECT_FALSE(Wheel().activeInHierarchy());
    ASSERT_TRUE(hud.controls.steerLeft->activeInHierarchy());
    const glm::vec2 left = ui->RectOf(engine, *hud.controls.steerLeft).center();
    ui->InjectPointerDown(engine, kFinger, left);
    Frames(0.5);
    // A held arrow has reached full lock within the half second, unlike the wheel, whose value
    // depends on the angle dragged.
    EXPECT_EQ(Steering(), -1.0f);
    ui->InjectPointerUp(engine, kFinger, left);
    Frames(0.5);
    EXPECT_EQ(Steering(), 0.0f);

    // Switched back with the same scene still loaded: one frame has to be enough to swap the
    // controls, and the wheel must then steer as before, -90 / 120 = -0.75.
    engine.prefs().SetInt(settings::kSteeringControlKey, 1);
    engine.Frame(kFrame_s);
    EXPECT_TRUE(Wheel().activeInHierarchy());
    EXPECT_FALSE(hud.controls.steerLeft->activeInHierarchy());
    Drag({0, -90});
    EXPECT_NEAR(Steering(), -0.75f, 1e-3f);
    Release();
}

}  // namespace
}  // namespace game
