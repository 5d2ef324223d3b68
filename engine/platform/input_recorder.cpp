/*
 * Turns the events of a frame into track events and drops what a replay has no use for. Keys need
 * no memory between calls, but the mouse does: a press sets the held state, moves are compared
 * with it and the release clears it. Events are appended in call order, so frame numbers must not
 * fall from call to call, or the parser will refuse the written track.
 */
#include "engine/platform/input_recorder.h"

#include <glm/common.hpp>

namespace engine::platform {

void InputRecorder::Record(int64_t frame, const std::vector<Event>& events) {
    for (const Event& event : events) {
        if (const auto* key = std::get_if<KeyEvent>(&event)) Key(frame, *key);
        if (const auto* pointer = std::get_if<PointerEvent>(&event)) Mouse(frame, *pointer);
    }
}

std::string InputRecorder::ButtonAt(glm::vec2 position_px) const {
    // Calling an empty std::function throws, so without a finder every place counts as no button.
    return buttonAt_ ? buttonAt_(position_px) : std::string();
}

void InputRecorder::Key(int64_t frame, const KeyEvent& key) {
    if (key.repeat) return;
    // By place; a key with no name for its place (another layout's extra key) by its label.
    const input::Key which = key.key != input::Key::Unknown ? key.key : key.label;
    if (which == input::Key::Unknown) return;
    TrackEvent e;
    e.frame = frame;
    e.key = TrackKey{which, key.down};
    track_.events.push_back(std::move(e));
}

void InputRecorder::Mouse(int64_t frame, const PointerEvent& pointer) {
    if (pointer.pointer != 0) return;  // touches
    if (pointer.phase != PointerPhase::Move && pointer.button != 1) return;
    if (pointer.phase == PointerPhase::Move && !mouseHeld_) return;
    if (pointer.phase == PointerPhase::Down && mouseHeld_) return;
    if (pointer.phase == PointerPhase::Up && !mouseHeld_) return;  // pressed before recording

    const std::string over = ButtonAt(pointer.position_px);
    TrackMouse mouse;
    mouse.phase = pointer.phase;
    switch (pointer.phase) {
        case PointerPhase::Down:
            mouseHeld_ = true;
            heldOn_ = over;
            onHeld_ = !over.empty();
            mouse.button = over;
            break;
        case PointerPhase::Move: {
            // After a press on a button, moves off it are written by place, and the first move
            // back is written by path.
            const bool onHeld = !heldOn_.empty() && over == heldOn_;
            if (onHeld && onHeld_) return;  // still on the pressed button: nothing changes
            onHeld_ = onHeld;
            if (onHeld) mouse.button = over;  // back onto it
            break;
        }
        case PointerPhase::Up:
            if (!heldOn_.empty() && over == heldOn_) mouse.button = over;
            mouseHeld_ = false;
            heldOn_.clear();
            break;
    }
    // A drag can leave the window: 1.2 becomes 1.0, because the parser refuses places outside
    // 0..1.
    mouse.at = glm::clamp(pointer.position_norm, glm::vec2(0.0f), glm::vec2(1.0f));
    TrackEvent e;
    e.frame = frame;
    e.mouse = std::move(mouse);
    track_.events.push_back(std::move(e));
}

}  // namespace engine::platform
