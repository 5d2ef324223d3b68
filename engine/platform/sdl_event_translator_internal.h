#pragma once
// Maps SDL events to our Event values. Keeps the little state the mapping needs: the window size
// (to normalise pointers), which fingers hold which pointer ids, and whether the app is already in
// the background (SDL reports minimise, hide and app-switch separately; we report one change).
// Gamepad add/remove needs SDL calls and is handled by the window before this.

#include <SDL_events.h>

#include <map>
#include <vector>

#include "engine/platform/events.h"

namespace engine::platform {

class SdlEventTranslator {
public:
    void SetWindowSize(glm::ivec2 size_px) { window_size_ = size_px; }
    void Translate(const SDL_Event& event, std::vector<Event>& out);

private:
    void Window(const SDL_WindowEvent& event, std::vector<Event>& out);
    void GoBackground(std::vector<Event>& out);
    void GoForeground(std::vector<Event>& out);
    PointerEvent Pointer(PointerPhase phase, int pointer, int button, glm::vec2 position_px) const;
    int FingerPointer(SDL_FingerID finger, bool claim);

    glm::ivec2 window_size_{1, 1};
    bool background_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::platform
