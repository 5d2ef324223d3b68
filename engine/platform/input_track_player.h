#pragma once
// InputTrackPlayer: plays an input track (input_track.h) back through a window's own input path —
// Window::SendInput, so in a window the events go through SDL's queue and its translation exactly
// as a player's typing and clicking do; headless, through the headless window's event source.
// Nothing is set on the game directly.
//
//     InputTrackPlayer player(ReadInputTrack(file), window, findButton);
//     run.beforeFrame = [&](int64_t frame) { player.BeforeFrame(frame); };
//
// A replay is only the same drive when every frame counts the same time as in the recording (the
// app runs both with fixed frames) and the game starts from the same saved state.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/input_track.h"
#include "engine/platform/window.h"

namespace engine::platform {

// Where the centre of the on-screen button with this path is now, in window pixels; nullopt when
// it isn't on screen.
using ButtonCentreFinder = std::function<std::optional<glm::vec2>(std::string_view path)>;

class InputTrackPlayer {
  public:
    // `source` names the track in problems (its file name).
    InputTrackPlayer(InputTrack track, Window& window, ButtonCentreFinder findButton,
                     std::string source = "input track");

    // Sends the events stamped `frame`, and any earlier ones not sent yet. Call before each frame
    // runs, with the frame's number (0 first).
    void BeforeFrame(int64_t frame);

    bool finished() const { return next_ >= track_.events.size(); }
    // The frame of the last event; -1 for an empty track.
    int64_t lastFrame() const;
    // The first press that couldn't be sent as recorded ("easy_0.track:12: frame 140: no button
    // HudCanvas/Gas on screen"); empty while every one could.
    const std::string& problem() const { return problem_; }

  private:
    void Send(const TrackEvent& event);
    std::optional<glm::vec2> MousePlace(const TrackEvent& event);

    InputTrack track_;
    Window& window_;
    ButtonCentreFinder findButton_;
    std::string source_;
    size_t next_ = 0;
    glm::vec2 mouse_px_{0.0f};  // where the mouse was last sent
    std::string problem_;
};

}  // namespace engine::platform
