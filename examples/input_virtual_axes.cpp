// input_virtual_axes: how keyboard, gamepad and on-screen controls reach the car's axes.
//   example_input_virtual_axes [--frames N] [--headless]
// A scripted player (no window needed) presses keys, tilts a stick and drags an on-screen
// wheel; each few frames a bar shows the Horizontal and Vertical values the car would read.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/input/input_state.h"
#include "packages/input/virtual_input.h"

using engine::input::GamepadAxis;
using engine::input::GamepadButton;
using engine::input::InputState;
using engine::input::Key;
using namespace pkg::input;

namespace {

// -1..1 as a 21-character bar with the centre marked.
std::string Bar(float v) {
    std::string bar(21, '.');
    bar[10] = '|';
    bar[size_t(10 + int(v * 10 + (v < 0 ? -0.5f : 0.5f)))] = '#';
    return bar;
}

// What the scripted player does at each frame (60 frames a second).
void Script(int frame, InputState& in, VirtualInput& vi) {
    switch (frame) {
        case 10: in.KeyDown(Key::Right); in.KeyDown(Key::W); break;  // ramps up over 1/3 s
        case 50: in.KeyUp(Key::Right); in.KeyDown(Key::Left); break;  // snaps through 0
        case 80: in.KeyUp(Key::Left); in.KeyUp(Key::W); break;        // gravity back to 0
        case 110: in.GamepadConnected(0); in.GamepadAxisMoved(0, GamepadAxis::LeftX, 0.6f); break;
        case 111: in.GamepadAxisMoved(0, GamepadAxis::RightTrigger, 1.0f); break;
        case 140: in.GamepadButtonDown(0, GamepadButton::A); break;  // brake
        case 141: in.GamepadButtonUp(0, GamepadButton::A); break;
        case 150: in.GamepadDisconnected(0); break;
        case 160: vi.GetAxis(kHorizontal)->Update(-0.4f); break;  // on-screen wheel dragged left
        case 190: vi.GetAxis(kHorizontal)->Update(0.0f); break;
        default: break;
    }
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);

    // ---- Init
    InputState input;
    VirtualInput virtual_input;
    virtual_input.RegisterStandardControls();

    // ---- Frame loop
    constexpr float kFrame_s = 1.0f / 60.0f;
    for (int frame = 0; frame < frames; ++frame) {
        input.BeginFrame();
        Script(frame, input, virtual_input);  // stands in for the platform's event pump
        virtual_input.Update(input, kFrame_s);

        const float steer = virtual_input.GetAxisValue(kHorizontal);
        const float throttle = virtual_input.GetAxisValue(kVertical);
        if (virtual_input.GetButtonPressed(kBrake)) std::printf("frame %3d  brake pressed\n", frame);
        if (frame % 6 == 0) {
            std::printf("frame %3d  steer %s %+.2f  throttle %s %+.2f\n", frame, Bar(steer).c_str(),
                        steer, Bar(throttle).c_str(), throttle);
        }
    }

    // ---- De-init: nothing to release; both objects are plain data.
    return 0;
}
