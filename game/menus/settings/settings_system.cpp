#include "game/menus/settings/settings_system.h"

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "game/menus/settings/player_settings.h"

namespace game::settings {

void SettingsSystem::BeginFrame(engine::Engine& engine) {
    const bool fullScreen = engine::DeviceOf(engine).windowFullScreen();
    if (!started_) {
        started_ = true;
        ApplyDrivingKeys(engine);
        // The mode the run started in is the command line's or the stored one: nothing to record.
        fullScreen_ = fullScreen;
        return;
    }
    if (fullScreen == fullScreen_) return;
    fullScreen_ = fullScreen;
    if (StoredFullScreen(engine.prefs()) != fullScreen) RecordFullScreen(engine, fullScreen);
}

}  // namespace game::settings
