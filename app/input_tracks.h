#pragma once
// Input tracks in the game (engine/platform/input_track.h): recording what the window delivers
// while a level is played, and the finders that name on-screen buttons through the UI's layout,
// so a track presses GAS wherever the HUD puts it.

#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/platform/input_recorder.h"
#include "engine/platform/input_track_player.h"
#include "engine/platform/platform_system.h"

namespace engine::ui {
class UiSystem;
}

// The centre of a visible button by its path ("HudCanvas/Gas").
engine::platform::ButtonCentreFinder VisibleButtonCentres(engine::Engine& engine,
                                                          const engine::ui::UiSystem& ui);
// The path of the visible button a press at a place lands on.
engine::platform::ButtonAtFinder VisibleButtonsAt(engine::Engine& engine,
                                                  const engine::ui::UiSystem& ui);

// Add after every other system: its BeginFrame reads the frame's events once the window has
// delivered them and before the UI acts on them, so a press is named by the button it lands on
// as the player saw the screen. Frame 0 is the first frame the engine runs after it was added.
class InputRecordingSystem : public engine::EngineSystem {
  public:
    InputRecordingSystem(engine::platform::PlatformSystem& platform,
                         engine::platform::ButtonAtFinder buttonAt)
        : platform_(platform), recorder_(std::move(buttonAt)) {}

    void BeginFrame(engine::Engine&) override {
        recorder_.Record(frame_++, platform_.frameEvents());
    }
    engine::platform::InputTrack& track() { return recorder_.track(); }

  private:
    engine::platform::PlatformSystem& platform_;
    engine::platform::InputRecorder recorder_;
    int64_t frame_ = 0;
};
