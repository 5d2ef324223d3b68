#pragma once
// An input track: a player's keyboard and mouse input, stamped with the frame it arrived in, so a
// drive can be played again exactly. Written by InputRecorder, sent back into the platform's own
// input path by InputTrackPlayer. A plain text file, one line per event:
//
//     # comments and blank lines are ignored
//     parking-input-track 1            the format and its version: the first line that counts
//     level easy:0                     header lines, before the events: what the track plays
//     window 1280 720                  and the window it was recorded in (informational)
//     32 key down W                    <frame> key down|up <key name>  (names as in key.h)
//     95 key up W
//     140 mouse down button HudCanvas/Gas    the left button, on an on-screen button by its path
//     188 mouse up button HudCanvas/Gas      (resolved to the button's centre when sent)
//     201 mouse move at 0.4531 0.6013        or at a place: fractions of the window, 0..1
//
// Why these choices:
// - Frames, not seconds: a replay runs every frame one fixed step long (recording too), so frame n
//   of the replay is frame n of the recording, headless or in a window, and nothing rounds.
// - Keys by their place on the board (KeyEvent::key): the driving keys are read by place.
// - The mouse by button path where the press landed on one: the HUD's layout may change (a new
//   scale, a moved pedal) and the track still presses GAS. Elsewhere by window fraction, which
//   holds across window sizes of the same shape.
// - Frame 0 is the run's first frame, so a track holds a whole run from its start and wants the
//   same start: the level its header names, and saves as a fresh data folder has them.
// Reading errors name the file and line: "easy_0.track:7: frame 12 comes after frame 30".

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"
#include "engine/platform/events.h"

namespace engine::platform {

struct TrackKey {
    input::Key key = input::Key::Unknown;
    bool down = true;
};

// The left mouse button and the mouse's place: on a named on-screen button, or at a place.
struct TrackMouse {
    PointerPhase phase = PointerPhase::Down;
    std::string button;  // the button's path ("HudCanvas/Gas"); empty: `at` counts
    glm::vec2 at{0.0f};  // fractions of the window, 0..1, origin top-left
};

struct TrackEvent {
    int64_t frame = 0;            // the frame it arrives in; frame 0 is the run's first
    std::optional<TrackKey> key;  // exactly one of key and mouse is set
    std::optional<TrackMouse> mouse;
    int line = 0;  // where it was read from (0: not read from a file), for messages
};

struct InputTrack {
    std::string level;               // e.g. "easy:0"; empty when not given
    glm::ivec2 window_px{0, 0};      // {0, 0} when not given
    std::vector<TrackEvent> events;  // in frame order
};

class InputTrackError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `source` names the text in messages (a file name).
InputTrack ParseInputTrack(std::string_view text, const std::string& source);
// Throws InputTrackError naming the file when it can't be read.
InputTrack ReadInputTrack(const std::filesystem::path& file);

std::string FormatInputTrack(const InputTrack& track);
// False (logged) when the file can't be written.
bool WriteInputTrack(const InputTrack& track, const std::filesystem::path& file);

}  // namespace engine::platform
