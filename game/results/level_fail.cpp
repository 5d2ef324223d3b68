/*
 * Each enabling stores 0 under kReviewKey, then activates TimeUp, which must be set beforehand.
 */
#include "game/results/level_fail.h"

#include "engine/core/engine.h"
#include "game/results/level_complete.h"

namespace game {

void LevelFail::OnEnable() {
    engine().prefs().SetInt(kReviewKey, 0);
    TimeUp->SetActive(true);
}

}  // namespace game
