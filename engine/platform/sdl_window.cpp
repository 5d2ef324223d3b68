/*
 * Opens an SDL window with an OpenGL or OpenGL ES context and serves as the Window for a real
 * display. Open must succeed before the other methods are used; CreateSdlWindow sees to that and
 * hands out no window otherwise. Polling drains SDL's queue: pads being added or removed are dealt
 * with here, because they must be opened and closed, and the rest goes to the translator. Sent key
 * and mouse input is pushed onto the same queue, so it comes back through the same path as real
 * input.
 */
#include <SDL.h>

#include <map>
#include <string>

#include "engine/input/sdl_input_map.h"
#include "engine/log/log.h"
#include "engine/platform/sdl_event_translator_internal.h"
#include "engine/platform/window_backends_internal.h"

namespace engine::platform {
namespace {

// Sets the attributes for the next window and context: ES 3.0 or 3.3 core. SDL reads them when it
// creates the window and the context, so this must come before both.
void RequestContext(bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Frames are drawn off-screen; the window only receives the finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // The same holds for the stencil buffer: the window itself needs neither.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// Owns the SDL window, its GL context, the open pads and this object's hold on two SDL subsystems.
class SdlWindow final : public Window {
public:
    // Also cleans up after an Open that stopped half way, so each step checks that its part
    // exists. Pads close before their subsystem quits, and the context goes before its window and
    // the video subsystem. Anything holding GL objects must be gone by then.
    ~SdlWindow() override {
        for (auto& [id, pad] : gamepads_) {
            SDL_GameControllerClose(pad);
        }
        if (context_ != nullptr) {
            SDL_GL_DeleteContext(context_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        if (gamepads_ready_) {
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
        if (video_ready_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    bool Open(const WindowDef& def) {
        // A click that brings the window into focus also presses what it lands on: otherwise the
        // first press on a pedal (or one made while the game was still starting) is dropped.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // SDL counts subsystem starts, so each success is remembered and matched by one quit in
        // the destructor.
        video_ready_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!video_ready_) {
            log::Error("platform", std::string("can't start SDL video: ") + SDL_GetError());
            return false;
        }
        // Missing gamepad support is only a warning: the game still runs with keyboard, mouse and
        // touch.
        gamepads_ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!gamepads_ready_) {
            log::Warn("platform", std::string("no gamepad support: ") + SDL_GetError());
        }
        Uint32 flags = SDL_WINDOW_OPENGL;
        flags |= def.resizable ? Uint32{SDL_WINDOW_RESIZABLE} : 0U;
        flags |= def.fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0U;
        flags |= def.hidden ? Uint32{SDL_WINDOW_HIDDEN} : Uint32{SDL_WINDOW_SHOWN};
        // Tries the preferred kind of context, then the other: with prefer_es set, ES 3.0 and then
        // 3.3 core. The window is made anew for each try, since its pixel format is fixed from the
        // attributes when it is created.
        for (bool es : {def.prefer_es, !def.prefer_es}) {
            RequestContext(es);
            window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.size_px.x,
                                       def.size_px.y, flags);
            if (window_ != nullptr) {
                context_ = SDL_GL_CreateContext(window_);
            }
            if (context_ != nullptr) {
                break;
            }
            // Logged before the window is destroyed, as later SDL calls may replace the error
            // text.
            log::Warn("platform", std::string("no GL ") + (es ? "ES 3.0" : "3.3 core") + " context: " + SDL_GetError());
            if (window_ != nullptr) {
                SDL_DestroyWindow(window_);
                // Cleared so that neither the next try nor the destructor touches the destroyed
                // window.
                window_ = nullptr;
            }
        }
        if (context_ == nullptr) {
            return false;
        }
        // The swap interval belongs to the current context, so the context must be current before
        // it is set.
        SDL_GL_MakeCurrent(window_, context_);
        const bool interval_set = SDL_GL_SetSwapInterval(def.vsync ? 1 : 0) == 0;
        // Counts as active only when it was asked for, accepted and reads back as non-zero; a
        // driver may accept the call and still not pace the swaps. The main loop relies on this
        // answer to decide whether to cap frames itself.
        vsync_active_ = def.vsync && interval_set && SDL_GL_GetSwapInterval() != 0;
        if (def.vsync && !vsync_active_) {
            log::Info("platform", "vsync unavailable; frames are capped instead of paced by the display");
        }
        // No resize event need come for the opening size. Without this, pointers would be
        // normalised against the translator's starting size of 1 by 1.
        translator_.SetWindowSize(DrawableSize());
        return true;
    }

    bool IsHeadless() const override { return false; }
    bool VsyncActive() const override { return vsync_active_; }
    void SwapBuffers() override { SDL_GL_SwapWindow(window_); }

    glm::ivec2 DrawableSize() const override {
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return {w, h};
    }

    glm::ivec2 DisplaySize() const override {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window_);
        // A negative index means SDL couldn't tell which display the window is on, so the first
        // one is asked. If that fails too, the window's own size stands in.
        if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) {
            return DrawableSize();
        }
        return {mode.w, mode.h};
    }

    bool IsFullscreen() const override {
        // The desktop flag contains SDL's plain full screen bit, so a non-zero result covers both
        // kinds of full screen.
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    void SetFullscreen(bool fullscreen) override {
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            log::Warn("platform", std::string("can't change full screen: ") + SDL_GetError());
        }
    }

    // SDL needs a terminated string, which a string_view doesn't promise, hence the copy.
    void SetTitle(std::string_view title) override { SDL_SetWindowTitle(window_, std::string(title).c_str()); }

    // Sends input as if the player had made it. Keys and the mouse pointer travel through SDL's
    // queue and come out at the next poll; a sent F11 therefore switches full screen too.
    void SendInput(const Event& event) override {
        // Zeroed, so fields not set below have plain values: a key isn't a repeat, and the mouse's
        // `which` isn't the touch id, which the translator would skip.
        SDL_Event sdl{};
        if (const auto* key = std::get_if<KeyEvent>(&event)) {
            sdl.type = key->down ? SDL_KEYDOWN : SDL_KEYUP;
            sdl.key.windowID = SDL_GetWindowID(window_);
            sdl.key.state = key->down ? SDL_PRESSED : SDL_RELEASED;
            // Only the physical key is taken from the event; the label follows the keyboard layout
            // in use, whatever `label` says.
            sdl.key.keysym.scancode = input::SdlScancodeFromKey(key->key);
            sdl.key.keysym.sym =
                SDL_GetKeyFromScancode(sdl.key.keysym.scancode);  // the layout's label
        } else if (const auto* pointer = std::get_if<PointerEvent>(&event);
                   pointer && pointer->pointer == 0) {
            // SDL's mouse positions are whole numbers, so fractions are cut off: 100.7 becomes
            // 100.
            const int x = static_cast<int>(pointer->position_px.x);
            const int y = static_cast<int>(pointer->position_px.y);
            if (pointer->phase == PointerPhase::Move) {
                sdl.type = SDL_MOUSEMOTION;
                sdl.motion.windowID = SDL_GetWindowID(window_);
                sdl.motion.x = x;
                sdl.motion.y = y;
            } else {
                const bool down = pointer->phase == PointerPhase::Down;
                sdl.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                sdl.button.windowID = SDL_GetWindowID(window_);
                // A press that names no button (0) is sent as the left one.
                sdl.button.button =
                    static_cast<Uint8>(pointer->button > 0 ? pointer->button : SDL_BUTTON_LEFT);
                sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                sdl.button.clicks = 1;
                sdl.button.x = x;
                sdl.button.y = y;
            }
        } else {
            InjectEvent(event);  // no SDL event carries it
            return;
        }
        // Only a negative result is an error; 0 means an event filter dropped the event, which
        // isn't logged.
        if (SDL_PushEvent(&sdl) < 0)
            log::Warn("platform", std::string("can't send an input event: ") + SDL_GetError());
    }

protected:
    void PollSystemEvents(std::vector<Event>& out) override {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            switch (event.type) {
                // SDL's `which` differs between these two: a device index when a pad is added, an
                // instance id when one is removed.
                case SDL_CONTROLLERDEVICEADDED: AddGamepad(event.cdevice.which, out); break;
                case SDL_CONTROLLERDEVICEREMOVED: RemoveGamepad(event.cdevice.which, out); break;
                case SDL_KEYDOWN:
                    // Ignoring repeats makes a held F11 switch once. The key is still translated,
                    // so the game sees it as well.
                    if (event.key.keysym.scancode == SDL_SCANCODE_F11 && event.key.repeat == 0) {
                        SetFullscreen(!IsFullscreen());
                    }
                    translator_.Translate(event, out);
                    break;
                default: translator_.Translate(event, out); break;
            }
        }
    }

private:
    void AddGamepad(int device_index, std::vector<Event>& out) {
        SDL_GameController* pad = SDL_GameControllerOpen(device_index);
        if (pad == nullptr) {
            log::Warn("platform", std::string("can't open gamepad: ") + SDL_GetError());
            return;
        }
        // Device indices shift as pads come and go, while the instance id stays with a pad for as
        // long as it is connected, so it is the key here and in the events.
        const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        // Opening an already open pad only raises SDL's count for it, so the close drops that
        // extra hold and the stored pad stays open.
        if (gamepads_.count(id) != 0) {
            SDL_GameControllerClose(pad);  // SDL may announce a pad twice at start-up
            return;
        }
        gamepads_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        // SDL may have no name for a pad, and a null pointer must not reach a string.
        out.emplace_back(GamepadDeviceEvent{id, true, name ? name : "gamepad"});
        log::Info("platform", std::string("gamepad ") + std::to_string(id) + " connected: " + (name ? name : "?"));
    }

    void RemoveGamepad(int instance_id, std::vector<Event>& out) {
        auto it = gamepads_.find(instance_id);
        // A pad that failed to open was never stored or announced, so its removal is passed over
        // silently.
        if (it == gamepads_.end()) {
            return;
        }
        SDL_GameControllerClose(it->second);
        gamepads_.erase(it);
        out.emplace_back(GamepadDeviceEvent{instance_id, false, {}});
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool vsync_active_ = false;
    bool video_ready_ = false;
    bool gamepads_ready_ = false;
    // Open pads by instance id, one handle each, closed on removal or by the destructor.
    std::map<int, SDL_GameController*> gamepads_;
    SdlEventTranslator translator_;
};

}  // namespace

std::unique_ptr<Window> CreateSdlWindow(const WindowDef& def) {
    auto window = std::make_unique<SdlWindow>();
    // On failure the half-opened window is destroyed on return, and its destructor releases
    // whatever Open had got.
    if (!window->Open(def)) {
        return nullptr;
    }
    return window;
}

}  // namespace engine::platform
