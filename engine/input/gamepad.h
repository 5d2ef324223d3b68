#pragma once
// Gamepad controls in the layout SDL_GameController reports (same order as its enums, so the
// platform layer maps by index), and one pad's state as the input state keeps it.

#include <array>
#include <cstdint>

namespace engine::input {

enum class GamepadButton : uint8_t {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count  // number of buttons, not a button
};

// Sticks are -1..1 with +X right and +Y toward the player (down), as SDL reports them;
// triggers are 0 (released) .. 1 (fully pulled).
enum class GamepadAxis : uint8_t {
    LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger,
    Count  // number of axes, not an axis
};

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);
// Pads beyond this many are ignored; the game is single-player, a second pad is a spare.
inline constexpr int kMaxGamepads = 4;

struct GamepadState {
    bool connected = false;
    // Values as fed, before the dead zone; read through InputState::GamepadAxisValue for play.
    std::array<float, kGamepadAxisCount> raw_axes{};
    std::array<bool, kGamepadButtonCount> down{};
    std::array<bool, kGamepadButtonCount> pressed{};   // went down this frame
    std::array<bool, kGamepadButtonCount> released{};  // went up this frame
};

}  // namespace engine::input
