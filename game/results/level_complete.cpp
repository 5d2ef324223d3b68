/*
 * Reveals the dialog in stages, the panel on enabling and the rest on separate cues, and lets
 * CompleteDialogSettled read the progress from the buttons' own active flag.
 */
#include "game/results/level_complete.h"

#include "engine/core/engine.h"

namespace game {

void LevelComplete::OnEnable() { LevelCompleteDialog->SetActive(true); }

void LevelComplete::Start() {
    engine::PrefsStore& prefs = engine().prefs();
    prefs.SetInt(kReviewKey, prefs.GetInt(kReviewKey, 0) + 1);
}

void LevelComplete::EnableButtons() { LevelCompleteButtons->SetActive(true); }

void LevelComplete::EnableRewardPanel() {
    Invoke([this] { EnableRewardPanelDelay(); }, kRewardPanelDelay_s);
}

void LevelComplete::EnableRewardPanelDelay() { RewardPanel->SetActive(true); }

bool CompleteDialogSettled(engine::Engine& engine) {
    // A missing dialog or an unset buttons handle answers false before activeSelf is reached.
    const LevelComplete* dialog = engine.FindObjectOfType<LevelComplete>();
    return dialog && dialog->LevelCompleteButtons && dialog->LevelCompleteButtons->activeSelf();
}

}  // namespace game
