/*
 * Presses on-screen buttons by calling their pointer handlers and reads the virtual axis they
 * drive. A press or release moves the axis one step at once, and a "Horizontal" button goes on
 * stepping in each frame after that. Buttons with the same axis name work on one shared axis,
 * which is looked up again by name for each reading. A step is scaled by the length of the last
 * frame, so a frame must have run before the first press.
 */
#include "game/gameplay/axis_touch_button_copy.h"

#include <gtest/gtest.h>

#include "packages/input/virtual_input_system.h"
#include "tests/game/gameplay/scene_test_support.h"

namespace game::testing {
namespace {

constexpr double kFrame = 1.0 / 60;
const engine::ui::PointerEventData kTouch{};

class AxisTouchButtonTest : public SceneTest {
protected:
    // One button per entry of `wanted`, in order.
    void Start() {
        Load([this](engine::Scene& s) {
            for (auto& [axis, value] : wanted) {
                auto& b = s.CreateObject(axis).AddComponent<AxisTouchButtonCopy>();
                b.axisName = axis;
                b.axisValue = value;
                made.push_back(&b);
            }
        });
        engine.Frame(kFrame);  // one frame behind us: steps use its length
    }
    float Axis(const char* name) { return pkg::input::Of(engine).GetAxis(name)->OnScreenValue(); }
    AxisTouchButtonCopy& Made(size_t i) { return *made[i]; }

    std::vector<std::pair<std::string, float>> wanted;

private:
    std::vector<AxisTouchButtonCopy*> made;
};

TEST_F(AxisTouchButtonTest, SteeringMovesSmoothlyToTheButtonsValueAndBackInAThirdOfASecond) {
    // At 60 frames a second a step is 0.05, so 20 steps cover the whole way: the press and 10
    // frames make 11 steps, or -0.55.
    wanted = {{"Horizontal", -1.0f}};
    Start();
    AxisTouchButtonCopy& left = Made(0);
    left.OnPointerDown(kTouch);
    EXPECT_TRUE(left.OnPointerDownInUpdate);
    EXPECT_NEAR(Axis("Horizontal"), -0.05f, 1e-6f);
    Frames(10, kFrame);
    EXPECT_NEAR(Axis("Horizontal"), -0.55f, 1e-5f);
    Frames(9, kFrame);  // the press and 19 frames: 1/3 s
    EXPECT_EQ(Axis("Horizontal"), -1.0f);
    Frames(30, kFrame);
    EXPECT_EQ(Axis("Horizontal"), -1.0f);

    left.OnPointerUp(kTouch);
    EXPECT_FALSE(left.OnPointerDownInUpdate);
    Frames(19, kFrame);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
}

TEST_F(AxisTouchButtonTest, OtherAxesMoveOneStepPerPressAndOneBackPerRelease) {
    wanted = {{"Vertical", 1.0f}};
    Start();
    AxisTouchButtonCopy& gas = Made(0);
    gas.OnPointerDown(kTouch);
    EXPECT_NEAR(Axis("Vertical"), 0.05f, 1e-6f);
    EXPECT_FALSE(gas.OnPointerDownInUpdate);
    Frames(30, kFrame);
    EXPECT_NEAR(Axis("Vertical"), 0.05f, 1e-6f);
    gas.OnPointerUp(kTouch);
    EXPECT_EQ(Axis("Vertical"), 0.0f);
}

TEST_F(AxisTouchButtonTest, NothingMovesWhileTheGameIsPaused) {
    wanted = {{"Horizontal", 1.0f}, {"Vertical", 1.0f}};
    Start();
    engine.time().SetTimeScale(0);
    // Without this frame the presses would still use the length of the unpaused one before it and
    // move the axes.
    engine.Frame(kFrame);
    Made(0).OnPointerDown(kTouch);
    Made(1).OnPointerDown(kTouch);
    Frames(30, kFrame);
    EXPECT_EQ(Axis("Horizontal"), 0.0f);
    EXPECT_EQ(Axis("Vertical"), 0.0f);
}

TEST_F(AxisTouchButtonTest, SteeringButtonsShareOneAxisAndAReleasedOneDrawsItBack) {
    wanted = {{"Horizontal", -1.0f}, {"Horizontal", 1.0f}};
    Start();
    Made(0).OnPointerDown(kTouch);
    Frames(20, kFrame);
    // The press gives -0.05. In each frame the left button then steps to -0.10 and the right one
    // draws it back to -0.05.
    EXPECT_NEAR(Axis("Horizontal"), -0.05f, 1e-5f) << "the released right button undoes each step";

    Made(1).SetEnabled(false);  // the shared axis goes with it
    EXPECT_FALSE(pkg::input::Of(engine).AxisExists("Horizontal"));
    Frames(5, kFrame);
    Made(0).OnPointerUp(kTouch);
    EXPECT_FALSE(pkg::input::Of(engine).AxisExists("Horizontal"));
}

TEST_F(AxisTouchButtonTest, EnablingReusesAnExistingAxisOrRegistersAMatchedOne) {
    pkg::input::VirtualInput& input = pkg::input::Of(engine);
    // Registered before the scene loads, so the button finds it on being enabled.
    pkg::input::VirtualAxis* existing = input.GetAxis(input.RegisterAxis(input.CreateAxis("Vertical", false)));
    wanted = {{"Vertical", 1.0f}, {"Horizontal", 1.0f}};
    Start();
    EXPECT_EQ(Made(0).m_Axis, existing);
    ASSERT_TRUE(input.AxisExists("Horizontal"));
    EXPECT_TRUE(input.GetAxis("Horizontal")->MatchesInputManager());
    EXPECT_EQ(Made(1).m_Axis, input.GetAxis("Horizontal"));
}

}  // namespace
}  // namespace game::testing
