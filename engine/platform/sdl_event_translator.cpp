/*
 * Turns one SDL event into zero, one or two Event values appended to the caller's vector.
 * Translate sorts by event type and leaves window events to Window; mouse and finger events both
 * go through Pointer, so they share one form with pixel and normalised positions. Three pieces of
 * state last between calls: the window size, the background flag and the ids of the fingers now
 * down. Events must therefore arrive in SDL's order, or a finger's moves and lift would miss the
 * id its press claimed.
 */
#include <algorithm>

#include "engine/input/sdl_input_map.h"
#include "engine/platform/sdl_event_translator_internal.h"

namespace engine::platform {

// Builds a pointer event with both positions: x 480 in a 1920 wide window is 0.25. Each side
// counts as at least 1, so a window without area doesn't divide by zero.
PointerEvent SdlEventTranslator::Pointer(PointerPhase phase, int pointer, int button, glm::vec2 position_px) const {
    const glm::vec2 size(std::max(window_size_.x, 1), std::max(window_size_.y, 1));
    return {phase, pointer, button, position_px, position_px / size};
}

// Gives the id held by a finger, or with `claim` assigns one to a new finger; -1 means the finger
// is unknown and none was claimed.
int SdlEventTranslator::FingerPointer(SDL_FingerID finger, bool claim) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) {
        return it->second;
    }
    if (!claim) {
        return -1;
    }
    // Takes the lowest free id, starting at 1 because 0 is the mouse. With fingers on 1 and 2,
    // lifting the first frees 1, and the next finger down gets 1 while the other keeps 2.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    fingers_[finger] = id;
    return id;
}

void SdlEventTranslator::GoBackground(std::vector<Event>& out) {
    // The flag lets through the first report only: a minimise followed by a hide gives one
    // Background and Paused pair, not two.
    if (!background_) {
        background_ = true;
        out.emplace_back(AppEvent{AppEventKind::Background});
        out.emplace_back(AppEvent{AppEventKind::Paused});
    }
}

void SdlEventTranslator::GoForeground(std::vector<Event>& out) {
    // Does nothing unless the application was in the background, so the "shown" event of a newly
    // opened window isn't reported as a return.
    if (background_) {
        background_ = false;
        out.emplace_back(AppEvent{AppEventKind::Foreground});
        out.emplace_back(AppEvent{AppEventKind::Resumed});
    }
}

void SdlEventTranslator::Window(const SDL_WindowEvent& event, std::vector<Event>& out) {
    switch (event.event) {
        // SDL sends this for every change of size, by the user or by code. Its separate "resized"
        // event falls to the default, so one change isn't reported twice. Storing the size first
        // makes later pointer events normalise against the new window.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            window_size_ = {event.data1, event.data2};
            out.emplace_back(WindowResizedEvent{window_size_});
            break;
        case SDL_WINDOWEVENT_EXPOSED: out.emplace_back(WindowExposedEvent{}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.emplace_back(AppEvent{AppEventKind::FocusLost}); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.emplace_back(AppEvent{AppEventKind::FocusGained}); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: GoBackground(out); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: GoForeground(out); break;
        case SDL_WINDOWEVENT_CLOSE: out.emplace_back(QuitEvent{}); break;
        default: break;
    }
}

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<Event>& out) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: out.emplace_back(QuitEvent{}); break;
        case SDL_APP_LOWMEMORY: out.emplace_back(AppEvent{AppEventKind::LowMemory}); break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: GoBackground(out); break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: GoForeground(out); break;
        case SDL_WINDOWEVENT: Window(event.window, out); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Carries two keys: one from the scancode, the physical place on the keyboard, and one
            // from the keycode, what the layout prints there. Repeats are passed on with their
            // flag, for the receiver to drop or use.
            out.emplace_back(KeyEvent{input::KeyFromSdlScancode(event.key.keysym.scancode),
                                      input::KeyFromSdlKeycode(event.key.keysym.sym),
                                      event.type == SDL_KEYDOWN, event.key.repeat != 0,
                                      static_cast<int>(event.key.keysym.scancode)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {  // touches arrive as fingers already
                out.emplace_back(Pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up, 0,
                                         event.button.button,
                                         {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                // Moves carry button 0 even while a button is held; presses and releases carry
                // SDL's button number, 1 for the left.
                out.emplace_back(Pointer(PointerPhase::Move, 0, 0,
                                         {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // The precise values keep the fractions of a smooth wheel or touchpad, which the
                // whole-number fields would lose.
                out.emplace_back(WheelEvent{{event.wheel.preciseX, event.wheel.preciseY}});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a press may claim an id; motion and lift look up the one already held.
            const int pointer = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (pointer < 0) {
                break;  // motion or lift of a finger we never saw go down
            }
            const glm::vec2 norm(event.tfinger.x, event.tfinger.y);
            const PointerPhase phase = event.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
            // SDL gives finger positions as 0..1 of the window, so pixels are worked out here: 0.5
            // across a 1920 window is 960.
            PointerEvent pointer_event = Pointer(phase, pointer, 0, norm * glm::vec2(window_size_));
            // Puts SDL's own value back, since going through pixels can round it and would turn it
            // into 0 in a window without area.
            pointer_event.position_norm = norm;
            out.emplace_back(pointer_event);
            // The id is freed only after the event is built, so the lift still carries the id its
            // press had.
            if (phase == PointerPhase::Up) {
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            input::GamepadAxis axis{};
            // An axis the mapping doesn't know gives no event, so receivers see only axes with a
            // GamepadAxis value.
            if (input::GamepadAxisFromSdl(static_cast<SDL_GameControllerAxis>(event.caxis.axis),
                                          &axis)) {
                out.emplace_back(
                    GamepadAxisEvent{static_cast<int>(event.caxis.which), axis,
                                     input::GamepadAxisValueFromSdl(event.caxis.value)});
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            input::GamepadButton button{};
            if (input::GamepadButtonFromSdl(
                    static_cast<SDL_GameControllerButton>(event.cbutton.button), &button)) {
                // `which` is the pad's SDL instance id, the same number its connect event carries,
                // so receivers can match the two.
                out.emplace_back(GamepadButtonEvent{static_cast<int>(event.cbutton.which), button,
                                                    event.type == SDL_CONTROLLERBUTTONDOWN});
            }
            break;
        }
        default: break;
    }
}

}  // namespace engine::platform
