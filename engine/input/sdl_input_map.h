#pragma once
// Translation from SDL's codes to ours, for the platform layer's event pump. Pure functions:
// nothing here touches SDL state, so they are safe before SDL_Init and in tests.

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>

#include <cstdint>

#include "engine/input/gamepad.h"
#include "engine/input/key.h"

namespace engine::input {

// Key::Unknown for keys the game has no name for.
Key KeyFromSdl(SDL_Keycode keycode);

// false for SDL values outside our lists (e.g. paddles, touchpad).
bool GamepadButtonFromSdl(SDL_GameControllerButton sdl, GamepadButton* out);
bool GamepadAxisFromSdl(SDL_GameControllerAxis sdl, GamepadAxis* out);

// SDL's raw axis value (-32768..32767; triggers 0..32767) to -1..1 / 0..1.
float GamepadAxisValueFromSdl(int16_t raw);

}  // namespace engine::input
