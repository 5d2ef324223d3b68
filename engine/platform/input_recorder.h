#pragma once
// InputRecorder: writes down the keyboard and mouse input a window delivers, frame by frame, as an
// input track (input_track.h) that InputTrackPlayer can send again.
//
//     InputRecorder recorder(buttonAt);
//     ... each frame, after the window's events were polled and before the UI reads them:
//     recorder.Record(frame, platformSystem.frameEvents());
//     ... at the end: WriteInputTrack(recorder.track(), file);
//
// What is kept: key presses and releases (auto-repeats are not: a held key is held), and the left
// mouse button's presses and releases with the moves while it is held. A press on an on-screen
// button is kept by the button's path, and so is a release over the button pressed or a move back
// onto it; moves that stay on the pressed button add nothing. Everything else goes by its place in
// the window. Touches, the wheel and gamepads are not recorded.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/platform/events.h"
#include "engine/platform/input_track.h"

namespace engine::platform {

// The path of the on-screen button a press at this place (window pixels) lands on now; empty
// where there is none.
using ButtonAtFinder = std::function<std::string(glm::vec2 position_px)>;

class InputRecorder {
  public:
    explicit InputRecorder(ButtonAtFinder buttonAt = {}) : buttonAt_(std::move(buttonAt)) {}

    void Record(int64_t frame, const std::vector<Event>& events);

    InputTrack& track() { return track_; }
    const InputTrack& track() const { return track_; }

  private:
    void Key(int64_t frame, const KeyEvent& key);
    void Mouse(int64_t frame, const PointerEvent& pointer);
    std::string ButtonAt(glm::vec2 position_px) const;

    ButtonAtFinder buttonAt_;
    InputTrack track_;
    bool mouseHeld_ = false;
    std::string heldOn_;   // the button path the held press landed on
    bool onHeld_ = false;  // the mouse was last recorded on that button
};

}  // namespace engine::platform
