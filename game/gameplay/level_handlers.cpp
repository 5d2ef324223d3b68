#include "game/gameplay/level_handlers.h"

#include "engine/log/log.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/gameplay/link_opener.h"
#include "game/gameplay/notice_popup.h"

namespace game::level_handlers {

namespace {

bool MenuRefused(engine::Engine& engine, NoticePopup* notice) {
    if (engine.BuildIndexOf(kMainMenuScene) >= 0) return false;
    engine::log::Info("gameplay", std::string("no \"") + kMainMenuScene + "\" scene in this build: menu refused");
    if (notice) notice->Show(kNoMenuYet);
    return true;
}

}  // namespace

void Restart(engine::Engine& engine, const char* scene) {
    engine.prefs().SetInt(kNextButtonClickedKey, 0);
    engine.time().SetTimeScale(1);
    engine.LoadScene(scene);
}

void Resume(engine::Engine& engine) { engine.time().SetTimeScale(1); }
void Pause(engine::Engine& engine) { engine.time().SetTimeScale(0); }

void GotoMenu(engine::Engine& engine, NoticePopup* notice) {
    if (MenuRefused(engine, notice)) return;
    engine.time().SetTimeScale(1);
    engine.LoadScene(kMainMenuScene);
}

void GoToModeSelection(engine::Engine& engine, NoticePopup* notice) {
    if (MenuRefused(engine, notice)) return;
    engine.prefs().SetInt(kOpenModeSelectionKey, 1);
    GotoMenu(engine, notice);
}

void Rateus(engine::Engine& engine) {
    engine.prefs().SetInt(kRateusKey, 1);
    OpenURL(engine, "market://details?id=" + engine.def().applicationIdentifier);
}

}  // namespace game::level_handlers
