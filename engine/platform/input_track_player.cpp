/*
 * Sends track events into a window as the frames come up. BeforeFrame moves an index forward
 * through the track, Send builds the key or pointer event, and MousePlace finds the window pixels
 * for a mouse event at the moment it is sent. The window is held by reference and must outlive the
 * player.
 */
#include "engine/platform/input_track_player.h"

#include <glm/common.hpp>

#include "engine/log/log.h"

namespace engine::platform {

InputTrackPlayer::InputTrackPlayer(InputTrack track, Window& window, ButtonCentreFinder findButton,
                                   std::string source)
    : track_(std::move(track)),
      window_(window),
      findButton_(std::move(findButton)),
      source_(std::move(source)) {}

int64_t InputTrackPlayer::lastFrame() const {
    return track_.events.empty() ? -1 : track_.events.back().frame;
}

void InputTrackPlayer::BeforeFrame(int64_t frame) {
    while (next_ < track_.events.size() && track_.events[next_].frame <= frame)
        Send(track_.events[next_++]);
}

std::optional<glm::vec2> InputTrackPlayer::MousePlace(const TrackEvent& event) {
    const TrackMouse& mouse = *event.mouse;
    // A fraction scales with the present window: 0.5 0.25 in 1280 x 720 is pixel 640, 180.
    if (mouse.button.empty()) return mouse.at * glm::vec2(window_.DrawableSize());
    if (auto centre = findButton_ ? findButton_(mouse.button) : std::nullopt) return centre;
    if (mouse.phase != PointerPhase::Down) return mouse_px_;  // a release is never dropped
    // Only the first missing button is kept and logged; later presses that find none are dropped
    // silently.
    if (problem_.empty()) {
        problem_ = source_ + ":" + std::to_string(event.line) + ": frame " +
                   std::to_string(event.frame) + ": no button " + mouse.button + " on screen";
        log::Warn("input", "replay: " + problem_);
    }
    return std::nullopt;
}

void InputTrackPlayer::Send(const TrackEvent& event) {
    if (event.key) {
        KeyEvent key;
        // The track stores one key, so it stands for both the place and the label.
        key.key = key.label = event.key->key;
        key.down = event.key->down;
        window_.SendInput(key);
        return;
    }
    if (!event.mouse) return;
    const std::optional<glm::vec2> place = MousePlace(event);
    if (!place) return;
    mouse_px_ = *place;
    PointerEvent pointer;
    pointer.phase = event.mouse->phase;
    pointer.pointer = 0;
    pointer.button = pointer.phase == PointerPhase::Move ? 0 : 1;
    pointer.position_px = *place;
    // At least 1 each way, so a window of size zero can't cause a division by zero.
    const glm::vec2 size = glm::max(glm::vec2(window_.DrawableSize()), glm::vec2(1.0f));
    pointer.position_norm = *place / size;
    window_.SendInput(pointer);
}

}  // namespace engine::platform
