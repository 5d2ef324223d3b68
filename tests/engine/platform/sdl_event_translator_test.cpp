/*
 * Feeds hand-made SDL events to an SdlEventTranslator and checks the engine events that come out.
 * The translator remembers things between events: the window size, which finger holds which
 * pointer id, and whether the app is in the background. The fixture gives each test a new
 * translator, so this memory starts fresh, but within a test the order of the feeds is part of
 * what is checked. No SDL window or device is opened, since the event structs are filled in
 * directly.
 */
#include "engine/platform/sdl_event_translator_internal.h"

#include <gtest/gtest.h>

namespace engine::platform {
namespace {

class TranslatorTest : public ::testing::Test {
protected:
    // The output list is new on each call, so a result holds what this one event produced, while
    // the translator's own state carries over to the next call.
    std::vector<Event> Feed(const SDL_Event& event) {
        std::vector<Event> out;
        translator_.Translate(event, out);
        return out;
    }
    static SDL_Event Window(Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        return e;
    }
    // SDL reports finger positions as a share of the window, from 0 to 1, so pixel results depend
    // on the size given to SetWindowSize.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Keeps the order but drops everything that isn't an AppEvent, so an empty result means no app
    // event, not necessarily no event at all.
    static std::vector<AppEventKind> Kinds(const std::vector<Event>& events) {
        std::vector<AppEventKind> kinds;
        for (const Event& e : events) {
            if (const auto* app = std::get_if<AppEvent>(&e)) {
                kinds.push_back(app->kind);
            }
        }
        return kinds;
    }

    SdlEventTranslator translator_;
};

TEST_F(TranslatorTest, KeysCarryStateRepeatAndScancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_D;
    e.key.keysym.sym = SDLK_e;  // as on a Dvorak layout
    e.key.repeat = 1;
    const auto out = Feed(e);
    ASSERT_EQ(out.size(), 1u);
    const auto& key = std::get<KeyEvent>(out[0]);
    // The key comes from the scancode (D) and the label from the keycode (E); swapping the two
    // sources would show up here.
    EXPECT_EQ(key.key, input::Key::D);
    EXPECT_EQ(key.label, input::Key::E);
    EXPECT_TRUE(key.down);
    EXPECT_TRUE(key.repeat);
    EXPECT_EQ(key.scancode, SDL_SCANCODE_D);
}

TEST_F(TranslatorTest, MouseIsPointerZeroInPixelsAndNormalised) {
    // The normalised position is the pixel position divided by this size: 200/800 is 0.25 and
    // 300/400 is 0.75.
    translator_.SetWindowSize({800, 400});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 200;
    e.button.y = 300;
    const auto out = Feed(e);
    ASSERT_EQ(out.size(), 1u);
    const auto& p = std::get<PointerEvent>(out[0]);
    EXPECT_EQ(p.pointer, 0);
    EXPECT_EQ(p.phase, PointerPhase::Down);
    EXPECT_EQ(p.button, 3);
    EXPECT_EQ(p.position_px, glm::vec2(200.0f, 300.0f));
    EXPECT_EQ(p.position_norm, glm::vec2(0.25f, 0.75f));

    // Passing this copy on would make one touch count twice, as pointer 0 and as a finger's own
    // pointer.
    e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch
    EXPECT_TRUE(Feed(e).empty());
}

TEST_F(TranslatorTest, FingersTakeTheLowestFreePointerId) {
    translator_.SetWindowSize({100, 100});
    // at(0) throws if nothing was produced, and std::get throws on another event type, so either
    // case fails the test instead of reading rubbish.
    auto pointer_of = [](const std::vector<Event>& out) { return std::get<PointerEvent>(out.at(0)).pointer; };
    EXPECT_EQ(pointer_of(Feed(Finger(SDL_FINGERDOWN, 70, 0.5f, 0.5f))), 1);
    EXPECT_EQ(pointer_of(Feed(Finger(SDL_FINGERDOWN, 71, 0.2f, 0.2f))), 2);
    const auto moved = Feed(Finger(SDL_FINGERMOTION, 70, 0.6f, 0.4f));
    EXPECT_EQ(pointer_of(moved), 1);
    EXPECT_NEAR(std::get<PointerEvent>(moved[0]).position_px.x, 60.0f, 1e-4f);
    EXPECT_NEAR(std::get<PointerEvent>(moved[0]).position_px.y, 40.0f, 1e-4f);
    // The lift still carries the finger's id; only after it may the id be handed out again.
    EXPECT_EQ(pointer_of(Feed(Finger(SDL_FINGERUP, 70, 0.6f, 0.4f))), 1);
    // Finger 71 still holds 2, so the newcomer gets 1 rather than 3.
    EXPECT_EQ(pointer_of(Feed(Finger(SDL_FINGERDOWN, 72, 0.1f, 0.1f))), 1) << "id 1 is free again";
    EXPECT_TRUE(Feed(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f)).empty()) << "unknown finger";
}

TEST_F(TranslatorTest, BackgroundAndForegroundPauseAndResumeOnce) {
    using K = AppEventKind;
    // The order counts: Background comes before Paused, and on the way back Foreground comes
    // before Resumed.
    EXPECT_EQ(Kinds(Feed(Window(SDL_WINDOWEVENT_MINIMIZED))), (std::vector<K>{K::Background, K::Paused}));
    EXPECT_TRUE(Kinds(Feed(Window(SDL_WINDOWEVENT_HIDDEN))).empty()) << "already in the background";
    SDL_Event app{};
    app.type = SDL_APP_DIDENTERBACKGROUND;
    // SDL can announce one move to the background through several events, and only the first may
    // produce a pause, or the game would be paused twice for one resume.
    EXPECT_TRUE(Kinds(Feed(app)).empty());
    EXPECT_EQ(Kinds(Feed(Window(SDL_WINDOWEVENT_RESTORED))), (std::vector<K>{K::Foreground, K::Resumed}));
    EXPECT_TRUE(Kinds(Feed(Window(SDL_WINDOWEVENT_SHOWN))).empty());
    // The app events must also work by themselves, with no window event before them, as on a
    // phone.
    app.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(Kinds(Feed(app)), (std::vector<K>{K::Background, K::Paused}));
    app.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(Kinds(Feed(app)), (std::vector<K>{K::Foreground, K::Resumed}));

    EXPECT_EQ(Kinds(Feed(Window(SDL_WINDOWEVENT_FOCUS_LOST))), std::vector<K>{K::FocusLost}) << "focus alone doesn't pause";
    EXPECT_EQ(Kinds(Feed(Window(SDL_WINDOWEVENT_FOCUS_GAINED))), std::vector<K>{K::FocusGained});
    app.type = SDL_APP_LOWMEMORY;
    EXPECT_EQ(Kinds(Feed(app)), std::vector<K>{K::LowMemory});
}

TEST_F(TranslatorTest, QuitResizeAndGamepadInput) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(std::holds_alternative<QuitEvent>(Feed(quit).at(0)));

    SDL_Event resize = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
    // For a size change SDL puts the width in data1 and the height in data2.
    resize.window.data1 = 640;
    resize.window.data2 = 360;
    EXPECT_EQ(std::get<WindowResizedEvent>(Feed(resize).at(0)).size_px, glm::ivec2(640, 360));

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 4;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    axis.caxis.value = 32767;
    const auto a = std::get<GamepadAxisEvent>(Feed(axis).at(0));
    EXPECT_EQ(a.gamepad, 4);
    EXPECT_EQ(a.axis, input::GamepadAxis::RightTrigger);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The negative side reaches one step further than the positive: -32768 / 32767 would be about
    // -1.00003, so the result has to be held at -1.
    axis.caxis.value = -32768;
    EXPECT_FLOAT_EQ(std::get<GamepadAxisEvent>(Feed(axis).at(0)).value, -1.0f);

    SDL_Event button{};
    // A release arrives as the same event type as a press, told apart by down being false.
    button.type = SDL_CONTROLLERBUTTONUP;
    button.cbutton.which = 4;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    const auto b = std::get<GamepadButtonEvent>(Feed(button).at(0));
    EXPECT_EQ(b.button, input::GamepadButton::A);
    EXPECT_FALSE(b.down);
}

}  // namespace
}  // namespace engine::platform
