/*
 * Translates SDL's key and gamepad numbers into the engine's enums, by offset where both sides run
 * in the same order and by a switch for the rest. Scancodes and keycodes are different number
 * spaces, so each has its own function and a code must go to the matching one. The lookup from Key
 * back to a scancode searches the forward function instead of keeping a second table, so the two
 * can't disagree. Codes with no counterpart become Key::Unknown for keys and a false return for
 * gamepads.
 */
#include "engine/input/sdl_input_map.h"

#include <algorithm>

namespace engine::input {
namespace {

// Relies on letters, digits and F-keys each being consecutive in Key: from Key::A, an offset of 22
// lands on Key::W. It checks no range, so callers test the SDL code first.
constexpr int Offset(Key from, int by) { return static_cast<int>(from) + by; }

}  // namespace

Key KeyFromSdlScancode(SDL_Scancode scancode) {
    const int code = scancode;
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return Key(Offset(Key::A, code - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return Key(Offset(Key::Num1, code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return Key(Offset(Key::F1, code - SDL_SCANCODE_F1));
    switch (scancode) {
        // Zero needs its own case: it follows 9 in SDL, and an offset of 9 from Num1 would land on
        // F1, the entry after Num9.
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_SPACE: return Key::Space;
        // Two scancodes share one Key here and at Escape. SdlScancodeFromKey returns the lower of
        // them, so Key::Enter gives back the main Return key, not the keypad's.
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_GRAVE: return Key::Backquote;
        default: return Key::Unknown;
    }
}

SDL_Scancode SdlScancodeFromKey(Key key) {
    if (key == Key::Unknown) return SDL_SCANCODE_UNKNOWN;
    // Runs the forward mapping on up to SDL_NUM_SCANCODES codes per call, so keep the result if it
    // is needed often.
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
        if (KeyFromSdlScancode(static_cast<SDL_Scancode>(code)) == key)
            return static_cast<SDL_Scancode>(code);
    // Reached for Key::Count, for a value outside the enum, and for a newly added key until
    // KeyFromSdlScancode handles it.
    return SDL_SCANCODE_UNKNOWN;
}

Key KeyFromSdlKeycode(SDL_Keycode keycode) {
    // Letter keycodes are the lower-case characters, so 'w' - 'a' = 22 gives Key::W. A letter
    // outside a..z, such as an accented one, ends up as Unknown.
    if (keycode >= SDLK_a && keycode <= SDLK_z) return Key(Offset(Key::A, keycode - SDLK_a));
    // Keycodes follow character order, 0 before 1, so one range from Num0 covers all ten digits,
    // unlike the scancodes.
    if (keycode >= SDLK_0 && keycode <= SDLK_9) return Key(Offset(Key::Num0, keycode - SDLK_0));
    if (keycode >= SDLK_F1 && keycode <= SDLK_F12) return Key(Offset(Key::F1, keycode - SDLK_F1));
    switch (keycode) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;  // the phone back button acts as Escape
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_BACKQUOTE: return Key::Backquote;
        default: return Key::Unknown;
    }
}

// Our enums follow SDL's order, so a range check is the whole mapping.
bool GamepadButtonFromSdl(SDL_GameControllerButton sdl, GamepadButton* out) {
    // Matching first and last values make the build fail if an entry is added or removed between
    // them. The order in between is not checked, so keep it equal to SDL's when editing
    // GamepadButton.
    static_assert(int(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) == int(GamepadButton::DpadRight));
    static_assert(int(SDL_CONTROLLER_BUTTON_A) == int(GamepadButton::A));
    // SDL's invalid button is -1, hence the test below zero. On false *out is left as it was, so
    // callers must look at the result before using it.
    if (sdl < 0 || int(sdl) >= kGamepadButtonCount) return false;
    *out = GamepadButton(sdl);
    return true;
}

bool GamepadAxisFromSdl(SDL_GameControllerAxis sdl, GamepadAxis* out) {
    static_assert(int(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) == int(GamepadAxis::RightTrigger));
    static_assert(int(SDL_CONTROLLER_AXIS_LEFTX) == int(GamepadAxis::LeftX));
    if (sdl < 0 || int(sdl) >= kGamepadAxisCount) return false;
    *out = GamepadAxis(sdl);
    return true;
}

float GamepadAxisValueFromSdl(int16_t raw) {
    // The negative side has one step more than the positive: -32768 / 32767 is about -1.00003 and
    // is clamped to -1, while 32767 gives exactly 1. Triggers need no branch, as their raw values
    // start at 0. No dead zone is applied.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace engine::input
