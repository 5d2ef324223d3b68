#pragma once
// Translation from SDL's codes to ours, for the platform layer's event pump. Pure functions:
// nothing here touches SDL state, so they are safe before SDL_Init and in tests.

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <cstdint>

#include "engine/input/gamepad.h"
#include "engine/input/key.h"

namespace engine::input {

// A key is read two ways, and each has its own SDL code. The scancode names the key's place on the
// board (where W sits on a US keyboard, whatever its label says), so movement keys keep their
// shape on any layout. The keycode names what the player's layout prints on it, for shortcuts
// named by their letter. Both give Key::Unknown for keys the game has no name for.
Key KeyFromSdlScancode(SDL_Scancode scancode);
Key KeyFromSdlKeycode(SDL_Keycode keycode);
// The scancode of a key's place: the first one KeyFromSdlScancode maps to `key`
// (SDL_SCANCODE_UNKNOWN for Key::Unknown).
SDL_Scancode SdlScancodeFromKey(Key key);

// false for SDL values outside our lists (e.g. paddles, touchpad).
bool GamepadButtonFromSdl(SDL_GameControllerButton sdl, GamepadButton* out);
bool GamepadAxisFromSdl(SDL_GameControllerAxis sdl, GamepadAxis* out);

// SDL's raw axis value (-32768..32767; triggers 0..32767) to -1..1 / 0..1.
float GamepadAxisValueFromSdl(int16_t raw);

}  // namespace engine::input
