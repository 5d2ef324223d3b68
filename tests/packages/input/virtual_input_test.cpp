/*
 * Steps a VirtualInput by hand and checks the axis values and button edges it reports for keys,
 * gamepads and on-screen controls. Hardware events go into an InputState, Update reads them
 * together with the frame time, and the tests then ask for axes and buttons by name. On-screen
 * input skips the InputState and is written straight to a registered axis or button, where it is
 * combined with the hardware. Frame times are chosen so that each ramp step can be worked out by
 * hand.
 */
#include "packages/input/virtual_input.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

namespace pkg::input {
namespace {

using engine::input::InputState;

constexpr float kFrame_s = 1.0f / 60.0f;

// A stepped frame loop: events for the frame go in through `in`, then Step() runs the update.
struct Rig {
    InputState in;
    VirtualInput vi;
    Rig() { vi.RegisterStandardControls(); }
    void Step(int frames = 1, float dt_s = kFrame_s) {
        for (int i = 0; i < frames; ++i) {
            // Update has to come before BeginFrame: events fed in since the last step belong to
            // this frame, and starting a new one first could drop a press before it was read.
            vi.Update(in, dt_s);
            in.BeginFrame();
        }
    }
};

TEST(VirtualInput, CreateRegisterExistsRemove) {
    VirtualInput vi;
    VirtualAxis axis = VirtualInput::CreateAxis("Steer", false);
    EXPECT_FALSE(vi.AxisExists("Steer"));  // created is not registered
    // The axis is moved into the registry, so from here on it is reached by name or handle and the
    // local is spent.
    const AxisHandle h = vi.RegisterAxis(std::move(axis));
    ASSERT_TRUE(h);
    EXPECT_TRUE(vi.AxisExists("Steer"));
    vi.GetAxis("Steer")->Update(0.25f);
    EXPECT_FLOAT_EQ(vi.GetAxisValue("Steer"), 0.25f);
    EXPECT_EQ(vi.GetAxis(h), vi.GetAxis("Steer"));

    EXPECT_TRUE(vi.RemoveAxis("Steer"));
    EXPECT_FALSE(vi.AxisExists("Steer"));
    EXPECT_EQ(vi.GetAxis(h), nullptr);
    EXPECT_FLOAT_EQ(vi.GetAxisValue("Steer"), 0.0f);
    EXPECT_FALSE(vi.RemoveAxis("Steer"));

    // The slot is reused; the old handle stays empty.
    const AxisHandle again = vi.RegisterAxis(VirtualInput::CreateAxis("Steer", false));
    // Both handles have the same index, so a handle must carry something more that tells the old
    // axis from the new one in its slot.
    EXPECT_EQ(again.index, h.index);
    EXPECT_EQ(vi.GetAxis(h), nullptr);
    EXPECT_NE(vi.GetAxis(again), nullptr);
    EXPECT_TRUE(vi.RemoveAxis(again));

    const ButtonHandle b = vi.RegisterButton(VirtualInput::CreateButton("Horn", false));
    EXPECT_TRUE(vi.ButtonExists("Horn"));
    EXPECT_TRUE(vi.RemoveButton(b));
    EXPECT_FALSE(vi.ButtonExists("Horn"));
    EXPECT_EQ(vi.GetButton(b), nullptr);
    EXPECT_FALSE(vi.GetButtonHeld("Horn"));

    // On-screen only (no input state): edges still settle once per update.
    vi.RegisterButton(VirtualInput::CreateButton("Horn", false));
    // One SetButtonDown holds the button until a SetButtonUp. The first update turns it into a
    // press, the second keeps only the hold.
    vi.SetButtonDown("Horn");
    vi.Update(kFrame_s);
    EXPECT_TRUE(vi.GetButtonPressed("Horn"));
    vi.Update(kFrame_s);
    EXPECT_FALSE(vi.GetButtonPressed("Horn"));
    EXPECT_TRUE(vi.GetButtonHeld("Horn"));
}

TEST(VirtualInput, DuplicateRegisterIsRefusedWithOneLogLine) {
    VirtualInput vi;
    engine::log::Capture log;
    ASSERT_TRUE(vi.RegisterAxis(VirtualInput::CreateAxis("Horizontal")));
    // The 0.5 marks the first axis; had the second registration replaced it, the value would be
    // back at 0.
    vi.GetAxis("Horizontal")->Update(0.5f);
    EXPECT_FALSE(vi.RegisterAxis(VirtualInput::CreateAxis("Horizontal")));
    EXPECT_FLOAT_EQ(vi.GetAxisValue("Horizontal"), 0.5f);  // the first one stays
    ASSERT_TRUE(vi.RegisterButton(VirtualInput::CreateButton("Brake")));
    EXPECT_FALSE(vi.RegisterButton(VirtualInput::CreateButton("Brake")));
    EXPECT_EQ(log.Count("\"Horizontal\" is already registered"), 1);
    EXPECT_EQ(log.Count("\"Brake\" is already registered"), 1);
    // The total shows that the two refusals logged these lines and nothing else.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(VirtualInput, KeyboardRampReachesOneAfterAThirdOfASecondAndReturns) {
    Rig r;  // default ramp: 3 units/s both ways
    r.in.KeyDown(Key::Right);
    // Each step adds 3 * 1/30 = 0.1, so nine steps give 0.9 and the tenth reaches 1.
    r.Step(9, 1.0f / 30.0f);
    EXPECT_NEAR(r.vi.GetAxisValue(kHorizontal), 0.9f, 1e-5f);
    r.Step(1, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(r.vi.GetAxisValue(kHorizontal), 1.0f);
    r.Step(30, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(r.vi.GetAxisValue(kHorizontal), 1.0f);  // held stays at 1

    r.in.KeyUp(Key::Right);
    // Five steps of 0.1 down from 1 give 0.5. Had the long hold wound the value up past 1, it
    // would still be higher here.
    r.Step(5, 1.0f / 30.0f);
    EXPECT_NEAR(r.vi.GetAxisValue(kHorizontal), 0.5f, 1e-5f);  // halfway back
    r.Step(5, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(r.vi.GetAxisValue(kHorizontal), 0.0f);
}

TEST(VirtualInput, KeyboardRampSnapsOnReversalAndCancelsOnBothKeys) {
    Rig r;
    r.in.KeyDown(Key::D);
    r.Step(20);
    ASSERT_FLOAT_EQ(r.vi.GetAxisValue(kHorizontal), 1.0f);
    r.in.KeyUp(Key::D);
    r.in.KeyDown(Key::A);
    // Without the snap the value would only come down from 1 to 0.7 in this step.
    r.Step(1, 0.1f);  // snapped to 0, then 0.3 toward -1
    EXPECT_NEAR(r.vi.GetAxisValue(kHorizontal), -0.3f, 1e-5f);

    r.in.KeyDown(Key::Left);  // A and Left both mean left: still -1 target
    // A second key on the same side adds no speed: -0.3 - 0.3 = -0.6.
    r.Step(1, 0.1f);
    EXPECT_NEAR(r.vi.GetAxisValue(kHorizontal), -0.6f, 1e-5f);
    r.in.KeyDown(Key::Right);  // left and right together cancel: gravity pulls back
    // Two left keys against one right key still cancel, so a side counts as held or not, however
    // many of its keys are down. The target is 0 and gravity takes off 3 * 0.1: -0.6 becomes -0.3.
    r.Step(1, 0.1f);
    EXPECT_NEAR(r.vi.GetAxisValue(kHorizontal), -0.3f, 1e-5f);
}

TEST(VirtualInput, GamepadMapsDirectlyWithDeadZone) {
    struct Case {
        GamepadAxis axis;
        float raw;
        const char* name;
        float expected;
    };
    // Dead zone 0.2: 0.6 reads 0.5; stick up (LeftY -1) is full throttle.
    const Case cases[] = {
        {GamepadAxis::LeftX, 0.6f, kHorizontal, 0.5f},
        {GamepadAxis::LeftX, -0.15f, kHorizontal, 0.0f},
        {GamepadAxis::LeftY, -1.0f, kVertical, 1.0f},
        {GamepadAxis::LeftY, 0.6f, kVertical, -0.5f},
        {GamepadAxis::RightTrigger, 0.6f, kVertical, 0.5f},
        {GamepadAxis::LeftTrigger, 1.0f, kVertical, -1.0f},
    };
    for (const Case& c : cases) {
        Rig r;
        // What lies beyond the dead zone is stretched back to the full range: (0.6 - 0.2) / (1 -
        // 0.2) = 0.5, while -0.15 lies inside and reads 0. Triggers go through the same rule, the
        // left one counting as negative throttle.
        r.in.SetGamepadDeadZone(0.2f);
        r.in.GamepadConnected(0);
        r.in.GamepadAxisMoved(0, c.axis, c.raw);
        r.Step(1);  // one frame, no ramp for gamepads
        EXPECT_FLOAT_EQ(r.vi.GetAxisValue(c.name), c.expected) << c.name << " raw " << c.raw;
    }
}

TEST(VirtualInput, TriggersSubtractAndDpadSteers) {
    Rig r;
    // No dead zone, so the triggers subtract as they are: 0.75 - 0.25 = 0.5.
    r.in.SetGamepadDeadZone(0);
    // Pad 1 is the only one connected, so driving doesn't depend on pad 0.
    r.in.GamepadConnected(1);
    r.in.GamepadAxisMoved(1, GamepadAxis::RightTrigger, 0.75f);
    r.in.GamepadAxisMoved(1, GamepadAxis::LeftTrigger, 0.25f);
    r.in.GamepadButtonDown(1, GamepadButton::DpadLeft);
    r.Step();
    EXPECT_FLOAT_EQ(r.vi.GetAxisValue(kVertical), 0.5f);
    EXPECT_FLOAT_EQ(r.vi.GetAxisValue(kHorizontal), -1.0f);
}

TEST(VirtualInput, OnScreenAndHardwareCombineByLargestMagnitude) {
    Rig r;
    // Points into the registry and is good only until the axis is removed further down; it isn't
    // used after that.
    VirtualAxis* steer = r.vi.GetAxis(kHorizontal);
    ASSERT_NE(steer, nullptr);
    r.in.KeyDown(Key::Right);
    r.Step(1, 0.1f);  // keyboard at 0.3
    steer->Update(0.2f);
    // The on-screen 0.2 is smaller than the keyboard's 0.3 and loses; -0.9 then wins by size and
    // keeps its sign.
    EXPECT_NEAR(r.vi.GetAxisValue(kHorizontal), 0.3f, 1e-5f);
    steer->Update(-0.9f);
    EXPECT_FLOAT_EQ(r.vi.GetAxisValue(kHorizontal), -0.9f);
    steer->Update(5.0f);  // clamped
    EXPECT_FLOAT_EQ(r.vi.GetAxisValue(kHorizontal), 1.0f);

    // An unmatched axis of a bound name ignores the keyboard.
    r.vi.RemoveAxis(kHorizontal);
    r.vi.RegisterAxis(VirtualInput::CreateAxis(kHorizontal, false));
    r.Step(1, 0.1f);
    EXPECT_FLOAT_EQ(r.vi.GetAxisValue(kHorizontal), 0.0f);
    // The key ramp went on from 0.3 to 0.6 though the axis was removed and registered again, so it
    // belongs to the binding and not to the axis.
    EXPECT_NEAR(r.vi.HardwareAxisValue(kHorizontal), 0.6f, 1e-5f);
}

TEST(VirtualInput, ButtonEdgesLastOneFrameFromScreenOrHardware) {
    Rig r;
    struct Edges {
        bool held, pressed, released;
        bool operator==(const Edges&) const = default;
    };
    // Reads all three states at one moment, so a single comparison covers the hold and both edges.
    auto brake = [&] {
        return Edges{r.vi.GetButtonHeld(kBrake), r.vi.GetButtonPressed(kBrake),
                     r.vi.GetButtonReleased(kBrake)};
    };
    r.vi.SetButtonDown(kBrake);
    EXPECT_EQ(brake(), (Edges{false, false, false}));  // seen from the next update
    r.Step();
    EXPECT_EQ(brake(), (Edges{true, true, false}));
    r.in.KeyDown(Key::Space);  // hardware joins while already held: no second press
    r.Step();
    EXPECT_EQ(brake(), (Edges{true, false, false}));
    // The button is held while either source holds it, so the release edge waits until the space
    // key is up as well.
    r.vi.SetButtonUp(kBrake);
    r.Step();
    EXPECT_EQ(brake(), (Edges{true, false, false}));  // space still down
    r.in.KeyUp(Key::Space);
    r.Step();
    EXPECT_EQ(brake(), (Edges{false, false, true}));
    r.Step();
    EXPECT_EQ(brake(), (Edges{false, false, false}));

    // A tap within one frame, on screen or on the pad, still shows both edges for one frame.
    r.vi.SetButtonDown(kBrake);
    r.vi.SetButtonUp(kBrake);
    r.Step();
    // By the time of the update the button is up again, so held is false, but neither edge is
    // lost.
    EXPECT_EQ(brake(), (Edges{false, true, true}));
    r.in.GamepadConnected(0);
    r.in.GamepadButtonDown(0, GamepadButton::A);
    r.in.GamepadButtonUp(0, GamepadButton::A);
    r.Step();
    EXPECT_EQ(brake(), (Edges{false, true, true}));
    r.Step();
    EXPECT_EQ(brake(), (Edges{false, false, false}));
}

// Each choice of driving keys: which keys steer and throttle, and the gamepad drives under all.
TEST(VirtualInput, DrivingKeysLeaveOutArrowsOrLettersAndThePadAlwaysDrives) {
    struct Case {
        DrivingKeys keys;
        Key key;
        const char* axis;
        float expected;
    };
    const Case cases[] = {
        {DrivingKeys::ArrowsAndWasd, Key::Left, kHorizontal, -1}, {DrivingKeys::ArrowsAndWasd, Key::W, kVertical, 1},
        {DrivingKeys::ArrowsOnly, Key::Right, kHorizontal, 1},    {DrivingKeys::ArrowsOnly, Key::D, kHorizontal, 0},
        {DrivingKeys::ArrowsOnly, Key::W, kVertical, 0},          {DrivingKeys::WasdOnly, Key::Up, kVertical, 0},
        {DrivingKeys::WasdOnly, Key::Left, kHorizontal, 0},       {DrivingKeys::WasdOnly, Key::S, kVertical, -1},
    };
    for (const Case& c : cases) {
        Rig r;
        r.vi.SetAxisBindings(DefaultAxisBindings(c.keys));
        r.in.KeyDown(c.key);
        // 30 frames at 3 units/s add up to 1.5, more than enough for a bound key to reach its end
        // of the axis; a key left out of the scheme stays at 0.
        r.Step(30);
        EXPECT_FLOAT_EQ(r.vi.GetAxisValue(c.axis), c.expected)
            << "scheme " << int(c.keys) << " key " << int(c.key);
        r.in.KeyUp(c.key);
        r.in.SetGamepadDeadZone(0);
        r.in.GamepadConnected(0);
        r.in.GamepadButtonDown(0, GamepadButton::DpadRight);
        // The same 30 frames let the released key's ramp run back to 0, so what is read is the pad
        // alone.
        r.Step(30);
        EXPECT_FLOAT_EQ(r.vi.GetAxisValue(kHorizontal), 1.0f) << "scheme " << int(c.keys);
    }
}

// Changing the keys mid-drive keeps the axis where it was instead of dropping it to 0 at once.
TEST(VirtualInput, ChangingBindingsKeepsTheRampedValue) {
    Rig r;
    r.in.KeyDown(Key::Right);
    r.Step(3, 0.1f);
    ASSERT_NEAR(r.vi.GetAxisValue(kHorizontal), 0.9f, 1e-5f);
    r.vi.SetAxisBindings(DefaultAxisBindings(DrivingKeys::WasdOnly));
    // 0.9 - 3 * 0.1 = 0.6. A ramp started afresh by the new bindings would read 0.
    r.Step(1, 0.1f);  // the arrow no longer counts: it eases back
    EXPECT_NEAR(r.vi.GetAxisValue(kHorizontal), 0.6f, 1e-5f);
    ASSERT_NE(r.vi.AxisBindingOf(kHorizontal), nullptr);
    EXPECT_EQ(r.vi.AxisBindingOf(kHorizontal)->positive_keys, std::vector<Key>{Key::D});
}

TEST(VirtualInput, CustomBindings) {
    VirtualInputDef def;
    // At 10 units/s one step of 0.05 s moves the axis by 0.5.
    def.key_ramp = {.sensitivity_per_s = 10, .gravity_per_s = 10, .snap = true};
    def.axis_bindings = {AxisBinding{.name = "Zoom", .negative_keys = {Key::Minus},
                                     .positive_keys = {Key::Equals}, .pad_axes = {}, .pad_buttons = {}}};
    VirtualInput vi(def);
    vi.RegisterAxis(VirtualInput::CreateAxis("Zoom"));
    // The standard axes exist here too, but the bindings given in the definition take the place of
    // the default ones, so the right arrow moves nothing.
    vi.RegisterStandardControls();
    InputState in;
    in.KeyDown(Key::Equals);
    in.KeyDown(Key::Right);  // not bound in this registry
    vi.Update(in, 0.05f);
    EXPECT_FLOAT_EQ(vi.GetAxisValue("Zoom"), 0.5f);
    EXPECT_FLOAT_EQ(vi.GetAxisValue(kHorizontal), 0.0f);
}

}  // namespace
}  // namespace pkg::input
