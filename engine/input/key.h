#pragma once
// Keyboard keys, named as on a US keyboard. The one key list of the engine: the platform layer
// translates SDL's codes to it (sdl_input_map.h), and InputState reads a key either by its place on
// the board or by the label the player's layout gives it. Only keys the game or its debug tools
// read are listed; others arrive as Unknown.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::input {

enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Left, Right, Up, Down,
    Space, Enter, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Backquote,
    Count  // number of keys, not a key
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// A short English name ("A", "Left", "Space"); "Unknown" for out-of-range values.
std::string_view KeyName(Key key);
// The key KeyName gives this name; nullopt for any other text (and for "Unknown").
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine::input
