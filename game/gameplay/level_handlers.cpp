/*
 * Button actions built from preference writes, time scale changes, scene loads and one link.
 */
#include "game/gameplay/level_handlers.h"

#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/link_opener.h"

namespace game::level_handlers {

void Restart(engine::Engine& engine, const char* scene) {
    engine.prefs().SetInt(kNextButtonClickedKey, 0);
    // A restart may come from a paused level, whose time scale is still 0.
    engine.time().SetTimeScale(1);
    engine.LoadScene(scene);
}

void Resume(engine::Engine& engine) { engine.time().SetTimeScale(1); }
void Pause(engine::Engine& engine) { engine.time().SetTimeScale(0); }

void GotoMenu(engine::Engine& engine) {
    engine.time().SetTimeScale(1);
    engine.LoadScene(kMainMenuScene);
}

void GoToModeSelection(engine::Engine& engine) {
    // Written before the load so that the menu scene can find it when it starts.
    engine.prefs().SetInt(kOpenModeSelectionKey, 1);
    GotoMenu(engine);
}

void Rateus(engine::Engine& engine) {
    engine.prefs().SetInt(kRateusKey, 1);
    OpenURL(engine, "market://details?id=" + engine.def().applicationIdentifier);
}

}  // namespace game::level_handlers
