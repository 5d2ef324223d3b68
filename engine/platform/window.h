#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (GL ES 3.0 when asked or when
// core is refused), or a headless stand-in with the same interface that opens nothing and draws
// nothing (tests, --headless, machines without a display). F11 toggles full screen.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/events.h"

namespace engine::platform {

struct WindowDef {
    std::string title = "Window";  // an application sets its own name
    glm::ivec2 size_px{1280, 720};
    bool headless = false;
    bool vsync = true;
    bool resizable = true;
    bool fullscreen = false;
    bool hidden = false;     // a real GL window nobody sees (tests, benchmarks)
    bool prefer_es = false;  // ask for GL ES 3.0 first
};

class Window {
public:
    // A window that can't open logs why and gives the headless stand-in, so the game runs on.
    static std::unique_ptr<Window> Create(const WindowDef& def);
    virtual ~Window() = default;

    virtual bool IsHeadless() const = 0;
    // True when swaps wait for the display (vsync asked for and granted).
    virtual bool VsyncActive() const { return false; }

    // Appends this frame's events: injected ones first, then the system's.
    void PollEvents(std::vector<Event>& out);
    // Queues an event for the next poll (tests; simulating low memory or app switches).
    void InjectEvent(const Event& event);
    // A key or mouse event sent through the system's own input queue, as if the player typed or
    // clicked it: a window pushes it to SDL's queue, so it comes back through the same translation
    // as a real one; headless, the injected events are the system's. Arrives in the next poll.
    virtual void SendInput(const Event& event) { InjectEvent(event); }

    virtual void SwapBuffers() = 0;
    virtual glm::ivec2 DrawableSize() const = 0;
    virtual glm::ivec2 DisplaySize() const = 0;
    virtual bool IsFullscreen() const = 0;
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual void SetTitle(std::string_view title) = 0;

protected:
    virtual void PollSystemEvents(std::vector<Event>& out) = 0;

private:
    std::vector<Event> injected_;
};

}  // namespace engine::platform
