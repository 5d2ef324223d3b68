#pragma once
// The button handlers both level controllers (GameManager, TrickyGameManager) run alike: they
// differ only in the scene a restart loads. Each controller's handler of the same name forwards
// here.
//
// The menu scene may not be in the build (a desktop build that starts straight into a level):
// MENU and CHOOSE MODE are then refused with a notice, and whatever was paused stays paused.

#include "engine/core/engine.h"

namespace game {

class NoticePopup;

// Shown when the menu is asked for and the build has none.
inline constexpr const char* kNoMenuYet = "The menu comes with a later version";

namespace level_handlers {

// "NextButtonClicked" 0, time scale 1, load `scene` (the controller's own).
void Restart(engine::Engine& engine, const char* scene);
void Resume(engine::Engine& engine);  // time scale 1
void Pause(engine::Engine& engine);   // time scale 0
// Time scale 1 and load the menu; without a menu scene, `notice` (may be null) says so instead.
void GotoMenu(engine::Engine& engine, NoticePopup* notice);
// "OpenModeSelection" 1, then GotoMenu; refused the same way (the key stays unwritten).
void GoToModeSelection(engine::Engine& engine, NoticePopup* notice);
// "Rateus" 1 and open the store page.
void Rateus(engine::Engine& engine);

}  // namespace level_handlers
}  // namespace game
