#include "engine/platform/platform_system.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/platform/sdl_event_translator_internal.h"

namespace engine::platform {
namespace {

using input::Key;

// A key as SDL reports it on a French (AZERTY) layout: its place on the board and the layout's
// label.
SDL_Event KeyPress(SDL_Scancode place, SDL_Keycode label, bool down = true) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = place;
    e.key.keysym.sym = label;
    return e;
}

// Synthetic SDL events go through the translator and the platform system into the input state,
// the path a real key takes.
class PlatformSystemKeys : public ::testing::Test {
  protected:
    void Frame(std::initializer_list<SDL_Event> sdl_events) {
        std::vector<Event> events;
        for (const SDL_Event& e : sdl_events) translator_.Translate(e, events);
        for (const Event& e : events) platform_.GetWindow().InjectEvent(e);
        system_.BeginFrame(engine_);
    }

    static PlatformDef Headless() {
        PlatformDef def;
        def.window.headless = true;
        return def;
    }

    Engine engine_;
    Platform platform_{Headless()};
    input::InputState input_;
    PlatformSystem system_{platform_, input_, nullptr};
    SdlEventTranslator translator_;
};

TEST_F(PlatformSystemKeys, DrivingKeysFollowThePlaceLettersFollowTheLayout) {
    // AZERTY: the key where QWERTY has W prints Z; M sits where QWERTY has the semicolon.
    Frame({KeyPress(SDL_SCANCODE_W, SDLK_z), KeyPress(SDL_SCANCODE_SEMICOLON, SDLK_m)});
    EXPECT_TRUE(input_.KeyHeld(Key::W)) << "forward stays on the key above S";
    EXPECT_FALSE(input_.KeyHeld(Key::Z));
    EXPECT_TRUE(input_.KeyLabelPressed(Key::Z));
    EXPECT_FALSE(input_.KeyLabelPressed(Key::W));
    EXPECT_TRUE(input_.KeyLabelPressed(Key::M)) << "the M shortcut is the key labelled M";
    EXPECT_FALSE(input_.KeyPressed(Key::M));

    // And the QWERTY-place key M, labelled "," on AZERTY, is no music shortcut.
    Frame({KeyPress(SDL_SCANCODE_W, SDLK_z, false), KeyPress(SDL_SCANCODE_M, SDLK_COMMA)});
    EXPECT_FALSE(input_.KeyHeld(Key::W));
    EXPECT_TRUE(input_.KeyReleased(Key::W));
    EXPECT_TRUE(input_.KeyLabelReleased(Key::Z));
    EXPECT_TRUE(input_.KeyPressed(Key::M));
    EXPECT_FALSE(input_.KeyLabelPressed(Key::M));
    EXPECT_TRUE(input_.KeyLabelPressed(Key::Comma));
}

TEST_F(PlatformSystemKeys, GamepadButtonsAndAxesArriveUnderTheInputLayersNames) {
    input_.GamepadConnected(0);
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    SDL_Event paddle = button;
    paddle.cbutton.button = SDL_CONTROLLER_BUTTON_PADDLE1;
    SDL_Event trigger{};
    trigger.type = SDL_CONTROLLERAXISMOTION;
    trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    trigger.caxis.value = 32767;
    Frame({button, paddle, trigger});
    EXPECT_TRUE(input_.GamepadButtonPressed(0, input::GamepadButton::DpadLeft));
    EXPECT_FLOAT_EQ(input_.GamepadAxisValue(0, input::GamepadAxis::LeftTrigger), 1.0f);
}

}  // namespace
}  // namespace engine::platform
