#pragma once
// InputState: what the player's devices are doing this frame, as plain data.
// The platform layer feeds it from its events; it never polls a device itself, so tests and
// replays feed it directly. Frame shape: BeginFrame(), then the frame's events, then reads.
// "Pressed"/"released" edges last exactly one frame; "down" lasts while held.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/gamepad.h"
#include "engine/input/key.h"
#include "engine/input/pointer.h"

namespace engine::input {

struct InputStateDef {
    // Stick and trigger values with a smaller magnitude read as 0; the rest is rescaled so the
    // range stays 0..1 (0..0.5, 0.15 suits worn sticks without eating fine steering).
    float gamepad_dead_zone = 0.15f;
};

class InputState {
public:
    explicit InputState(InputStateDef def = {});

    // ---- Frame
    // Clears this frame's edges and text and drops touch pointers released last frame.
    void BeginFrame();
    // Lets go of every held key, pointer and button (focus lost: their key-up events never come).
    void ReleaseAll();

    // ---- Feeding (from the platform layer or a test)
    // A key by its place on the board and by the label the player's layout prints on it (W and Z
    // for the key left of E on a French keyboard). A repeat while held is ignored.
    void KeyDown(Key position, Key label);
    void KeyUp(Key position, Key label);
    // For a US layout, where place and label agree.
    void KeyDown(Key key) { KeyDown(key, key); }
    void KeyUp(Key key) { KeyUp(key, key); }
    void PointerDown(int id, float x_px, float y_px);
    void PointerMove(int id, float x_px, float y_px);
    void PointerUp(int id, float x_px, float y_px);
    void GamepadConnected(int pad);
    void GamepadDisconnected(int pad);
    void GamepadAxisMoved(int pad, GamepadAxis axis, float value);  // clamped to the axis range
    void GamepadButtonDown(int pad, GamepadButton button);
    void GamepadButtonUp(int pad, GamepadButton button);
    void TextTyped(std::string_view utf8);
    void WheelMoved(float dx_notches, float dy_notches);  // summed over the frame

    // ---- Keyboard
    // By place on the board, named as on a US keyboard: for movement, so WASD keeps its shape on
    // any layout.
    bool KeyHeld(Key key) const;
    bool KeyPressed(Key key) const;
    bool KeyReleased(Key key) const;
    // By the label on the player's layout: for shortcuts named by their letter ("M: music").
    bool KeyLabelHeld(Key key) const;
    bool KeyLabelPressed(Key key) const;
    bool KeyLabelReleased(Key key) const;

    // ---- Pointers: the mouse (id 0) is always listed; touches from down until the frame after up.
    const std::vector<PointerState>& Pointers() const { return pointers_; }
    // The pointer with this id, or nullptr.
    const PointerState* Pointer(int id) const;
    // This frame's presses and releases of every pointer, oldest first.
    const std::vector<PointerEdge>& PointerEdges() const { return pointer_edges_; }
    // Mouse wheel turned this frame, in notches: +x right, +y away from the user.
    float WheelX() const { return wheel_x_; }
    float WheelY() const { return wheel_y_; }

    // ---- Gamepads (pad index 0..kMaxGamepads-1; others read as disconnected)
    bool GamepadIsConnected(int pad) const;
    // With the dead zone applied: sticks -1..1, triggers 0..1; 0 for a disconnected pad.
    float GamepadAxisValue(int pad, GamepadAxis axis) const;
    bool GamepadButtonHeld(int pad, GamepadButton button) const;
    bool GamepadButtonPressed(int pad, GamepadButton button) const;
    bool GamepadButtonReleased(int pad, GamepadButton button) const;
    const GamepadState* Gamepad(int pad) const;  // nullptr outside the pad range

    // ---- Text typed this frame (UTF-8), for name fields and the debug console.
    const std::string& Text() const { return text_; }

    float GamepadDeadZone() const { return def_.gamepad_dead_zone; }
    void SetGamepadDeadZone(float dead_zone);

private:
    struct KeyState {
        bool down = false;
        bool pressed = false;
        bool released = false;
    };

    PointerState* FindPointer(int id);
    GamepadState* Pad(int pad);

    InputStateDef def_;
    using KeyTable = std::array<KeyState, kKeyCount>;
    static void Press(KeyTable& table, Key key);
    static void Release(KeyTable& table, Key key);
    static const KeyState* Find(const KeyTable& table, Key key);

    KeyTable keys_{};    // by place
    KeyTable labels_{};  // by label
    std::vector<PointerState> pointers_;
    std::vector<PointerEdge> pointer_edges_;
    std::array<GamepadState, kMaxGamepads> pads_{};
    std::string text_;
    float wheel_x_ = 0;
    float wheel_y_ = 0;
};

// The dead-zone rule on its own: |value| below dead_zone reads 0, the rest is rescaled to keep
// the ends at -1 and 1. dead_zone is 0..<1.
float ApplyDeadZone(float value, float dead_zone);

}  // namespace engine::input
