#pragma once
// Which keys and gamepad controls drive each named virtual control, and how keyboard axes ramp.
// The defaults are the car controls; a game may pass its own list in VirtualInputDef.

#include <optional>
#include <string>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/key.h"

namespace pkg::input {

using engine::input::GamepadAxis;
using engine::input::GamepadButton;
using engine::input::Key;

// Control names the car code reads.
inline constexpr const char* kHorizontal = "Horizontal";  // steer: -1 left .. 1 right
inline constexpr const char* kVertical = "Vertical";      // throttle 1 .. reverse/brake -1
inline constexpr const char* kBrake = "Brake";
inline constexpr const char* kHandbrake = "Handbrake";

// One analogue input: value(positive) - value(negative). A stick's Y is +1 toward the player,
// so "stick up is +1" puts LeftY on the negative side.
struct PadAxisSource {
    std::optional<GamepadAxis> positive = std::nullopt;
    std::optional<GamepadAxis> negative = std::nullopt;
};

// Two digital buttons read as -1 / 0 / 1 (the d-pad).
struct PadButtonSource {
    std::optional<GamepadButton> negative = std::nullopt;
    std::optional<GamepadButton> positive = std::nullopt;
};

struct AxisBinding {
    std::string name;
    // Keyboard: held keys set a target of -1, 0 or 1 that the value ramps toward (KeyRampDef).
    std::vector<Key> negative_keys = {};
    std::vector<Key> positive_keys = {};
    // Gamepad, read directly with the input state's dead zone; the largest magnitude wins.
    std::vector<PadAxisSource> pad_axes = {};
    std::vector<PadButtonSource> pad_buttons = {};
};

struct ButtonBinding {
    std::string name;
    std::vector<Key> keys = {};
    std::vector<GamepadButton> pad_buttons = {};
};

// Keyboard axes move toward their target at a steady rate so a tapped arrow key steers a little
// and a held one steers fully after 1/sensitivity seconds.
struct KeyRampDef {
    float sensitivity_per_s = 3.0f;  // toward a held direction, units per second
    float gravity_per_s = 3.0f;      // back to 0 once released, units per second
    bool snap = true;                // reversing jumps to 0 first instead of ramping through it
};

// One ramp step from current toward target (-1, 0 or 1) over dt_s seconds.
float StepKeyRamp(float current, float target, float dt_s, const KeyRampDef& ramp);

// Which keys of the keyboard drive: both sets, or only one, so the other hand's keys stay free
// (or a second player's). The gamepad drives whatever is chosen.
enum class DrivingKeys { ArrowsAndWasd = 0, ArrowsOnly = 1, WasdOnly = 2 };

// Horizontal: Left/Right arrows, A/D, left stick X, d-pad left/right.
// Vertical: Up/Down arrows, W/S, right trigger minus left trigger, left stick Y (up is +1).
// `keys` leaves out the arrows or the letters.
std::vector<AxisBinding> DefaultAxisBindings(DrivingKeys keys = DrivingKeys::ArrowsAndWasd);
// Brake: Space, gamepad A. Handbrake: either Shift, gamepad B.
std::vector<ButtonBinding> DefaultButtonBindings();

}  // namespace pkg::input
