#pragma once
// Keyboard keys by physical position (SDL scancodes), so WASD stays WASD on any layout.

namespace engine::platform {

enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

// SDL scancode -> Key; Unknown for keys the game doesn't use.
Key KeyFromScancode(int scancode);
// Short English name ("A", "Space", "F11"), for logs and key-binding screens.
const char* KeyName(Key key);

}  // namespace engine::platform
