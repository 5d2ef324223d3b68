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

// The window mode is the player's: scene code asking for full screen (or for a resolution with
// the flag off) changes nothing on the desktop, so F11 holds through every restart.
TEST_F(PlatformSystemKeys, TheGamesFullScreenRequestsLeaveThePlayersWindowMode) {
    for (bool playerChoice : {true, false}) {
        platform_.SetFullscreen(playerChoice);  // F11, or the launch choice
        system_.SetFullScreen(!playerChoice);
        system_.SetResolution(640, 360, false);
        system_.SetFullScreen(true);
        EXPECT_EQ(platform_.IsFullscreen(), playerChoice);
        EXPECT_EQ(system_.fullScreen(), playerChoice);
    }
}

// The screen a resolution is a share of is the window's drawable size, not the size drawn at.
TEST_F(PlatformSystemKeys, TheScreenIsTheWindowWhateverTheResolutionDrawnAt) {
    system_.SetResolution(640, 360, false);
    EXPECT_EQ(system_.currentResolution(), (Resolution{640, 360}));
    EXPECT_EQ(system_.screenSize(), (Resolution{1280, 720}));
    platform_.SetQualityLevel(0);
    EXPECT_FLOAT_EQ(system_.qualityRenderScale(), QualityPresetFor(0).render_scale);
}

}  // namespace
}  // namespace engine::platform
