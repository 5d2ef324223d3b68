#pragma once
// KeyPilot: drives a level the way a person at a keyboard with a mouse does, to make input tracks.
// It takes the controls the autopilot wants each fixed step (Autopilot::report) and works the
// keys to get them — arrows steer, W and S work the pedal, Space brakes — and clicks the
// on-screen gear control where the gear is manual. Every press is an event sent through the
// window's input path, so a recorder beside it writes down a drive of plain key presses and clicks
// that replays with no pilot at all.
//
//     KeyPilot pilot(engine, ui, [&](const Event& e) { window.SendInput(e); }, {.mouseGas = true});
//     autopilot.report = [&](const AutopilotControls& c) { pilot.Want(c); };
//     autopilot.selectGear = [&](pkg::vehicle::Gear g) { pilot.WantGear(g); };
//     run.beforeFrame = [&](int64_t) { pilot.BeforeFrame(); };
//
// A keyboard axis ramps toward its held direction (3 units/s, input_bindings.h), so a key is held
// while the axis is short of the wanted value and let go once it is past: the axis hovers about
// the value a step at a time. The options add what a track should also show.

#include <array>
#include <deque>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/input/key.h"
#include "engine/platform/events.h"
#include "game/gameplay/autopilot.h"
#include "packages/vehicle/gearbox.h"

namespace engine::ui {
class UiSystem;
}

namespace game {

struct KeyPilotOptions {
    // The first launch on the on-screen GAS, held with the mouse (at most kMouseGasFrames), then
    // the keys.
    bool mouseGas = false;
    // Esc pauses mid-drive and, a second later, Esc resumes. With GAS held by the mouse, the pause
    // comes while it is held and the mouse lets go while the game is paused.
    bool pause = false;
};

class KeyPilot {
  public:
    static constexpr int kMouseGasFrames = 45;    // 1.5 s at the game's step
    static constexpr int kPauseInGasFrames = 8;   // into the mouse's hold on GAS
    static constexpr int kPauseAfterFrames = 60;  // of driving, when GAS isn't on the mouse
    static constexpr int kPauseFrames = 30;

    // `send` takes each key and mouse event into the input path (Window::SendInput).
    using Send = std::function<void(const engine::platform::Event&)>;
    KeyPilot(engine::Engine& engine, engine::ui::UiSystem& ui, Send send,
             KeyPilotOptions options = {});

    void Want(const AutopilotControls& controls);
    void WantGear(pkg::vehicle::Gear gear);
    // Sends this frame's presses and releases; call before each frame.
    void BeforeFrame();

  private:
    enum class MouseGas { NotYet, Held, Done };
    enum class Pause { NotYet, Paused, Done };
    struct Click {
        std::string button;  // object name of an on-screen button
        bool down;
    };

    void Hold(engine::input::Key key, bool down);
    // Holds `more` while the axis is short of `wanted` in that direction, `less` the other way.
    void Ramp(const char* axis, float wanted, engine::input::Key less, engine::input::Key more);
    void Pedal();
    bool Pausing();   // true while the scripted pause owns the input
    bool Clicking();  // true while a click is under way
    void Mouse(engine::platform::PointerPhase phase, glm::vec2 position_px);
    std::optional<glm::vec2> ButtonCentre(const std::string& name) const;

    engine::Engine& engine_;
    engine::ui::UiSystem& ui_;
    Send send_;
    KeyPilotOptions options_;
    AutopilotControls wanted_;
    bool wanting_ = false;
    std::array<bool, engine::input::kKeyCount> held_{};
    std::deque<Click> clicks_;
    MouseGas mouseGas_ = MouseGas::NotYet;
    glm::vec2 clickAt_{0.0f};  // where the last click went down
    glm::vec2 gasAt_{0.0f};
    int gasFrames_ = 0;
    Pause pause_ = Pause::NotYet;
    int drivingFrames_ = 0;
    int pauseFrame_ = 0;
};

}  // namespace game
