#pragma once
// Everything the platform reports each frame, as plain values. Pointer 0 is the mouse; touch
// fingers are pointers 1, 2, ... (the lowest free number, reused after the finger lifts).

#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/input/gamepad.h"
#include "engine/input/key.h"

namespace engine::platform {

struct QuitEvent {};

// A key by its place on the board (named as on a US keyboard: WASD keeps its shape on any layout)
// and by the label the player's layout prints on it, for shortcuts named by their letter.
struct KeyEvent {
    input::Key key = input::Key::Unknown;
    input::Key label = input::Key::Unknown;
    bool down = true;
    bool repeat = false;  // auto-repeat while held
    int scancode = 0;     // SDL scancode, for keys outside Key
};

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    int pointer = 0;               // 0 mouse, 1.. touch fingers
    int button = 0;                // mouse: 1 left, 2 middle, 3 right; 0 for moves and touches
    glm::vec2 position_px{0.0f};   // window pixels, origin top-left
    glm::vec2 position_norm{0.0f}; // 0..1 across the window
};

struct WheelEvent {
    glm::vec2 delta{0.0f};  // notches; +y away from the user
};

struct GamepadDeviceEvent {
    int gamepad = 0;  // stable while connected
    bool connected = true;
    std::string name;
};

// Controls SDL knows but the input layer doesn't list (paddles, touchpad) are not reported.
struct GamepadAxisEvent {
    int gamepad = 0;
    input::GamepadAxis axis = input::GamepadAxis::LeftX;
    float value = 0.0f;  // sticks -1..1 (+y down), triggers 0..1
};

struct GamepadButtonEvent {
    int gamepad = 0;
    input::GamepadButton button = input::GamepadButton::A;
    bool down = true;
};

// Life-cycle notifications. Going to the background (minimised, hidden, app switched away) also
// pauses; coming back to the foreground resumes. Whether a focus change pauses the application is
// decided above the window (application_pause.h).
enum class AppEventKind { Paused, Resumed, FocusLost, FocusGained, Background, Foreground, LowMemory };

struct AppEvent {
    AppEventKind kind = AppEventKind::Paused;
};

struct WindowResizedEvent {
    glm::ivec2 size_px{0};
};

// The window's picture was lost (uncovered, restored) and must be shown again.
struct WindowExposedEvent {};

using Event = std::variant<QuitEvent, KeyEvent, PointerEvent, WheelEvent, GamepadDeviceEvent, GamepadAxisEvent,
                           GamepadButtonEvent, AppEvent, WindowResizedEvent, WindowExposedEvent>;

}  // namespace engine::platform
