/*
 * Polls the reward panel in LateUpdate, testing userRewarded before ad availability, so a doubled
 * panel hides the button even with another video ready; without a panel or Button nothing changes.
 */
#include "game/scenes/double_reward_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/ads/tarvex_ads_helper_class.h"

namespace game {

void DoubleRewardButton::LateUpdate() {
    const LevelCompleteReward* r = reward.Get();
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!r || !button) return;
    if (r->userRewarded) {
        gameObject().SetActive(false);
        return;
    }
    button->interactable = TarvexAdsHelperClass::IsRewardedAvailable(engine());
}

}  // namespace game
