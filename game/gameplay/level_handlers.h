#pragma once
// The button handlers both level controllers (GameManager, TrickyGameManager) run alike: they
// differ only in the scene a restart loads. Each controller's handler of the same name forwards
// here.

#include "engine/core/engine.h"

namespace game {

namespace level_handlers {

// "NextButtonClicked" 0, time scale 1, load `scene` (the controller's own).
void Restart(engine::Engine& engine, const char* scene);
void Resume(engine::Engine& engine);  // time scale 1
void Pause(engine::Engine& engine);   // time scale 0
// Time scale 1 and load the menu.
void GotoMenu(engine::Engine& engine);
// "OpenModeSelection" 1, then GotoMenu: the menu opens at the difficulty selection.
void GoToModeSelection(engine::Engine& engine);
// "Rateus" 1 and open the store page.
void Rateus(engine::Engine& engine);

}  // namespace level_handlers
}  // namespace game
