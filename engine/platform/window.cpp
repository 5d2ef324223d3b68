/*
 * Picks a window backend and passes queued events on ahead of the backend's own.
 */
#include "engine/platform/window.h"

#include "engine/log/log.h"
#include "engine/platform/window_backends_internal.h"

namespace engine::platform {

std::unique_ptr<Window> Window::Create(const WindowDef& def) {
    if (!def.headless) {
        if (auto window = CreateSdlWindow(def)) {
            return window;
        }
        log::Warn("platform", "running headless: nothing will be shown");
    }
    return CreateHeadlessWindow(def);
}

void Window::InjectEvent(const Event& event) {
    injected_.push_back(event);
}

void Window::PollEvents(std::vector<Event>& out) {
    for (Event& event : injected_) {
        out.push_back(std::move(event));
    }
    // Emptied before the backend is polled, so the moved-from events aren't delivered again and
    // one injected during that poll waits for the next.
    injected_.clear();
    PollSystemEvents(out);
}

}  // namespace engine::platform
