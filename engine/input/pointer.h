#pragma once
// One pointer: the mouse (id 0, left button) or a touch finger (ids 1..n).

#include <cstdint>

namespace engine::input {

inline constexpr int kMousePointer = 0;

struct PointerState {
    int id = kMousePointer;
    float x_px = 0;  // window pixels, origin top-left
    float y_px = 0;
    bool down = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

// One press or release of one pointer. A frame keeps them in the order they came, so a release
// followed by a press in the same frame (let go of one button, press the next) stays two events.
struct PointerEdge {
    int id = kMousePointer;
    float x_px = 0;
    float y_px = 0;
    bool down = false;  // pressed; false: released
};

}  // namespace engine::input
