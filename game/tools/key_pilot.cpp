/*
 * Turns the controls the autopilot asks for into key and mouse events. Want and WantGear just
 * record what is wanted; BeforeFrame then sends the events, with the scripted pause first, queued
 * gear clicks next, and steering, pedal and brake last. The on-screen GAS and the gear clicks
 * share one mouse pointer, and mouseGas_ tells whether GAS is holding it.
 */
#include "game/tools/key_pilot.h"

#include <glm/common.hpp>

#include "engine/log/log.h"
#include "engine/ui/button_presser.h"
#include "engine/ui/ui_system.h"
#include "packages/input/virtual_input_system.h"

namespace game {
namespace {

using engine::input::Key;
using engine::platform::PointerPhase;

constexpr float kDeadBand = 0.05f;   // wanted values this close to 0 hold no key
constexpr int kMouseUpInPause = 10;  // frames into the pause the mouse lets go of GAS
constexpr float kGasOnMouse = 0.2f;  // pedal wanted before GAS goes down under the mouse (full)

}  // namespace

KeyPilot::KeyPilot(engine::Engine& engine, engine::ui::UiSystem& ui, Send send,
                   KeyPilotOptions options)
    : engine_(engine), ui_(ui), send_(std::move(send)), options_(options) {}

void KeyPilot::Want(const AutopilotControls& controls) {
    wanted_ = controls;
    wanting_ = true;
}

void KeyPilot::WantGear(pkg::vehicle::Gear gear) {
    const char* name = gear == pkg::vehicle::Gear::Reverse   ? "GearR"
                       : gear == pkg::vehicle::Gear::Neutral ? "GearN"
                                                             : "GearD";
    // Press and release are separate entries because Clicking sends one per frame, so the button
    // sees a real press. They must stay adjacent: Clicking drops the next entry when a press finds
    // no button.
    clicks_.push_back({name, true});
    clicks_.push_back({name, false});
}

void KeyPilot::BeforeFrame() {
    if (!wanting_) return;  // the drive hasn't begun
    // Keys already down stay down through the pause, since held_ isn't touched, and queued clicks
    // wait.
    if (Pausing()) return;
    const bool mouseBusy = Clicking();
    Ramp(pkg::input::kHorizontal, wanted_.steer, Key::Left, Key::Right);
    // Steering and brake carry on during a click; the pedal waits because it may want the mouse.
    if (!mouseBusy) Pedal();
    Hold(Key::Space, wanted_.brake);
}

void KeyPilot::Hold(Key key, bool down) {
    bool& held = held_[static_cast<size_t>(key)];
    // Callers repeat the wanted state every frame, so just the changes become events.
    if (held == down) return;
    held = down;
    engine::platform::KeyEvent event;
    event.key = event.label = key;
    event.down = down;
    send_(event);
}

void KeyPilot::Ramp(const char* axis, float wanted, Key less, Key more) {
    const float now = pkg::input::Of(engine_).HardwareAxisValue(axis);
    // Wanting 0.5 with the axis at 0.4 holds `more`; at 0.5 or beyond it is let go. The opposite
    // key isn't pressed to pull an overshoot back.
    Hold(more, wanted > kDeadBand && now < wanted);
    Hold(less, wanted < -kDeadBand && now > wanted);
}

void KeyPilot::Pedal() {
    const bool wantsGas = wanted_.vertical > kGasOnMouse && !wanted_.brake;
    if (wanted_.vertical > 0.0f) ++drivingFrames_;
    if (options_.mouseGas && mouseGas_ == MouseGas::NotYet && wantsGas) {
        // With no usable GAS on screen the state stays NotYet: the keys drive this frame and the
        // button is looked for again on the next.
        if (auto gas = ButtonCentre("Gas")) {
            Hold(Key::W, false);
            Hold(Key::S, false);
            gasAt_ = *gas;
            Mouse(PointerPhase::Down, gasAt_);
            mouseGas_ = MouseGas::Held;
            return;
        }
    }
    if (mouseGas_ == MouseGas::Held) {
        // The press frame isn't counted, so the release comes at most 45 Pedal calls later, or
        // sooner once the wanted pedal drops to 0.2 or the brake is wanted.
        if (++gasFrames_ < kMouseGasFrames && wantsGas) return;
        Mouse(PointerPhase::Up, gasAt_);
        mouseGas_ = MouseGas::Done;
    }
    Ramp(pkg::input::kVertical, wanted_.vertical, Key::S, Key::W);
}

bool KeyPilot::Pausing() {
    if (!options_.pause || pause_ == Pause::Done) return false;
    if (pause_ == Pause::NotYet) {
        const bool due = mouseGas_ == MouseGas::Held ? gasFrames_ >= kPauseInGasFrames
                                                     : drivingFrames_ >= kPauseAfterFrames;
        if (!due) return false;
        pause_ = Pause::Paused;
        pauseFrame_ = 0;
    }
    // Esc down and up, the mouse lets go of a held GAS, and Esc again to resume.
    const int f = pauseFrame_++;
    // With kPauseFrames at 30, Esc goes down on frames 0 and 30 and up on 1 and 31. Frame 31 still
    // returns true, so driving input resumes on the frame after.
    if (f == 0 || f == kPauseFrames) Hold(Key::Escape, true);
    if (f == 1 || f == kPauseFrames + 1) Hold(Key::Escape, false);
    if (f == kMouseUpInPause && mouseGas_ == MouseGas::Held) {
        Mouse(PointerPhase::Up, gasAt_);
        mouseGas_ = MouseGas::Done;
    }
    if (f == kPauseFrames + 1) pause_ = Pause::Done;
    return true;
}

bool KeyPilot::Clicking() {
    if (clicks_.empty()) return false;
    // The click stays queued and starts on the next frame.
    if (mouseGas_ == MouseGas::Held) {  // one mouse: GAS lets go first
        Mouse(PointerPhase::Up, gasAt_);
        mouseGas_ = MouseGas::Done;
        return true;
    }
    const Click click = clicks_.front();
    clicks_.pop_front();
    if (auto at = ButtonCentre(click.button)) {
        // Kept for the release, in case the button has gone or can't be used by then.
        if (click.down) clickAt_ = *at;
        Mouse(click.down ? PointerPhase::Down : PointerPhase::Up, *at);
    } else if (!click.down) {
        Mouse(PointerPhase::Up, clickAt_);  // a press is always let go
    } else {
        engine::log::Warn("tools", "key pilot: no " + click.button + " button on screen to click");
        clicks_.pop_front();  // nor its release
    }
    return true;
}

void KeyPilot::Mouse(PointerPhase phase, glm::vec2 position_px) {
    engine::platform::PointerEvent event;
    event.phase = phase;
    event.pointer = 0;
    event.button = 1;
    event.position_px = position_px;
    // The lower bound of 1 avoids dividing by zero when the screen has no size.
    event.position_norm = position_px / glm::max(ui_.screenSize(), glm::vec2(1.0f));
    send_(event);
}

std::optional<glm::vec2> KeyPilot::ButtonCentre(const std::string& name) const {
    for (const engine::ui::VisibleButton& b : engine::ui::VisibleButtons(engine_, ui_))
        if (b.name == name && b.interactable) return b.centre;
    return std::nullopt;
}

}  // namespace game
