#pragma once
// SettingsSystem: keeps the player's settings applied for the whole run. On the first frame it puts
// the stored driving keys on the virtual input; every frame it notices a change of the window mode
// made outside the settings screen (F11) and stores it, so the next start opens the same way.

#include <optional>

#include "engine/core/engine_system.h"
#include "game/menus/settings/player_settings.h"

namespace game::settings {

class SettingsSystem : public engine::EngineSystem {
  public:
    // For this run only, whatever is stored: the pilots and replays that drive through the HUD's
    // touch controls (the autopilot's gear, a recorded track's pedals) need them out.
    std::optional<OnScreenControlsMode> onScreenControlsThisRun;

    void BeginFrame(engine::Engine& engine) override;

  private:
    bool started_ = false;
    bool fullScreen_ = false;  // the window mode as last seen
};

}  // namespace game::settings
