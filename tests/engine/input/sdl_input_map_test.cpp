/*
 * Checks the tables that turn SDL keys, buttons and axes into the engine's own. Keys come in by
 * two routes, scancode for the place on the board and keycode for the printed label, and both end
 * in the same Key values. Several SDL keys may share one Key, so the way back from Key to scancode
 * has to pick one. What has no counterpart gives Unknown for keys and false for gamepad controls.
 */
#include "engine/input/sdl_input_map.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

namespace engine::input {
namespace {

TEST(SdlInputMap, ScancodesNameThePlaceOnTheBoard) {
    struct Case {
        SDL_Scancode sdl;
        Key key;
    };
    // The digits are listed at both ends because SDL places 0 after 9, so arithmetic from 1 has to
    // treat it apart. Caps Lock stands for keys the engine does not name.
    for (const Case& c :
         {Case{SDL_SCANCODE_A, Key::A}, Case{SDL_SCANCODE_W, Key::W}, Case{SDL_SCANCODE_Z, Key::Z},
          Case{SDL_SCANCODE_1, Key::Num1}, Case{SDL_SCANCODE_9, Key::Num9},
          Case{SDL_SCANCODE_0, Key::Num0}, Case{SDL_SCANCODE_UP, Key::Up},
          Case{SDL_SCANCODE_SPACE, Key::Space}, Case{SDL_SCANCODE_ESCAPE, Key::Escape},
          Case{SDL_SCANCODE_F1, Key::F1}, Case{SDL_SCANCODE_F11, Key::F11},
          Case{SDL_SCANCODE_RSHIFT, Key::RightShift}, Case{SDL_SCANCODE_KP_ENTER, Key::Enter},
          Case{SDL_SCANCODE_GRAVE, Key::Backquote}, Case{SDL_SCANCODE_CAPSLOCK, Key::Unknown}}) {
        EXPECT_EQ(KeyFromSdlScancode(c.sdl), c.key) << SDL_GetScancodeName(c.sdl);
    }
    EXPECT_EQ(KeyName(Key::F11), "F11");
    EXPECT_EQ(KeyName(Key::Num0), "0");
}

// A replay names keys in words and sends them to SDL by scancode: every key must come back as
// itself.
TEST(SdlInputMap, EveryKeyGoesToItsNameAndScancodeAndBack) {
    // Walks the enum by number, so this relies on the keys filling 1 to kKeyCount - 1 without
    // gaps. A new key without a name or a scancode fails here.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
        EXPECT_EQ(KeyFromSdlScancode(SdlScancodeFromKey(key)), key) << KeyName(key);
    }
    // Return and keypad Enter both read as Enter, so the round trip above would accept either;
    // this line fixes which one is sent.
    EXPECT_EQ(SdlScancodeFromKey(Key::Enter), SDL_SCANCODE_RETURN)
        << "the main Enter, not the keypad's";
    EXPECT_EQ(KeyFromName("Unknown"), std::nullopt);
    EXPECT_EQ(KeyFromName("w"), std::nullopt) << "names are as KeyName spells them";
}

TEST(SdlInputMap, KeycodesNameTheLabel) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // SDLK_AC_BACK is the Back button on Android; it arrives as Escape, so one binding serves
    // both.
    for (const Case& c : {Case{SDLK_a, Key::A}, Case{SDLK_z, Key::Z}, Case{SDLK_0, Key::Num0},
                          Case{SDLK_9, Key::Num9}, Case{SDLK_F12, Key::F12}, Case{SDLK_LEFT, Key::Left},
                          Case{SDLK_KP_ENTER, Key::Enter}, Case{SDLK_AC_BACK, Key::Escape},
                          Case{SDLK_BACKQUOTE, Key::Backquote}, Case{SDLK_CAPSLOCK, Key::Unknown}}) {
        EXPECT_EQ(KeyFromSdlKeycode(c.sdl), c.key) << c.sdl;
    }
    EXPECT_EQ(KeyName(Key::W), "W");
    EXPECT_EQ(KeyName(Key::Backquote), "Backquote");
}

TEST(SdlInputMap, GamepadControls) {
    GamepadButton b{};
    EXPECT_TRUE(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_LEFT, &b));
    EXPECT_EQ(b, GamepadButton::DpadLeft);
    // The result is a bool with an out parameter because the engine has no button for some SDL
    // values.
    EXPECT_FALSE(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_TOUCHPAD, &b));
    EXPECT_FALSE(GamepadButtonFromSdl(SDL_CONTROLLER_BUTTON_INVALID, &b));
    GamepadAxis a{};
    EXPECT_TRUE(GamepadAxisFromSdl(SDL_CONTROLLER_AXIS_TRIGGERLEFT, &a));
    EXPECT_EQ(a, GamepadAxis::LeftTrigger);
    EXPECT_FALSE(GamepadAxisFromSdl(SDL_CONTROLLER_AXIS_INVALID, &a));
    // Signed 16-bit values reach one step further down than up: -32768 / 32767 would be about
    // -1.00003. Both ends must land on exactly -1 and 1.
    EXPECT_FLOAT_EQ(GamepadAxisValueFromSdl(-32768), -1.0f);
    EXPECT_FLOAT_EQ(GamepadAxisValueFromSdl(32767), 1.0f);
    EXPECT_FLOAT_EQ(GamepadAxisValueFromSdl(0), 0.0f);
}

}  // namespace
}  // namespace engine::input
