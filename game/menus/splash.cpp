#include "game/menus/splash.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "game/gameplay/gameplay_keys.h"
#include "game/progress/preference_keys.h"

namespace game {

void Splash::OnEnable() {
    engine::PrefsStore& prefs = engine().prefs();
    const std::string& running = engine().def().applicationVersion;
    const bool current = prefs.TypeOf(kCurrentVersionKey) == engine::PrefsStore::Type::String &&
                         prefs.GetString(kCurrentVersionKey) == running;
    if (!current) {
        if (migrateStore)
            migrateStore(prefs);
        else
            engine::log::Warn("splash", "store of another version and nothing to migrate it");
    }
    prefs.SetInt(kTermsShownKey, 1);
    // An answer given on the terms panel stays; only a store that never had one counts as yes.
    if (!prefs.HasKey(kUserConsentKey)) prefs.SetInt(kUserConsentKey, 1);
}

void Splash::Start() {
    StartRoutine(UpdateFakeData());
}

void Splash::ShowLine(size_t index) {
    if (engine::ui::Text* label = text.Get()) label->text = std::string(kSplashLines[index]);
    if (engine::ui::Image* fill = progressFill.Get())
        fill->fillAmount = static_cast<float>(index + 1) / static_cast<float>(kSplashLines.size());
}

engine::Routine Splash::UpdateFakeData() {
    // Without pauses every line is shown in the first frame and the menu follows at its end: a
    // wait of zero would still cost a frame per line, each drawn and paced for nothing.
    const bool paused = lineTime_s > 0;
    if (paused) co_await engine::WaitForSecondsRealtime{lineTime_s};
    for (size_t i = 0; i < kSplashLines.size(); ++i) {
        ShowLine(i);
        if (paused) co_await engine::WaitForSecondsRealtime{lineTime_s};
    }
    engine().LoadScene(kMainMenuScene);
}

}  // namespace game
