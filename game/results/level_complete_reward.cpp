/*
 * Draws three random coin amounts whenever the component is enabled, shows them with their sum and
 * pays that sum at once. RewardBasedVideo can then lead to DoubleReward, which doubles the figures
 * on show and pays the new total through the same Pay. The userRewarded flag ties the two
 * together: OnEnable clears it and DoubleReward sets it.
 */
#include "game/results/level_complete_reward.h"

#include <string>

#include "engine/core/engine.h"
#include "game/ads/tarvex_ads_helper_class.h"

namespace game {

namespace {

constexpr int32_t kLeastAmount = 75;
constexpr int32_t kMostAmount = 99;

void Show(engine::Handle<engine::ui::Text>& label, int32_t amount) {
    // An unset label is skipped; the payment doesn't depend on it.
    if (engine::ui::Text* text = label.Get()) text->text = std::to_string(amount);
}

// Reads the balance afresh and leaves currentCoins at its value before the payment: with 100
// stored and an amount of 240, currentCoins becomes 100 and 340 is saved.
void Pay(engine::Engine& engine, int32_t& currentCoins, int32_t amount) {
    engine::PrefsStore& prefs = engine.prefs();
    currentCoins = prefs.GetInt(kCoinsKey, kStartingCoins);
    prefs.SetInt(kCoinsKey, currentCoins + amount);
    prefs.Save();
}

}  // namespace

void LevelCompleteReward::OnEnable() {
    userRewarded = false;
    // Both bounds are included, so the sum of three draws lies in 225..297.
    std::uniform_int_distribution<int32_t> amount(kLeastAmount, kMostAmount);
    timeReward = amount(random_);
    Show(timeRewardText, timeReward);
    levelReward = amount(random_);
    Show(levelRewardText, levelReward);
    gameplayReward = amount(random_);
    Show(gameplayRewardText, gameplayReward);
    totalReward = timeReward + levelReward + gameplayReward;
    Show(totalRewardText, totalReward);
    Pay(engine(), currentCoins, totalReward);
}

void LevelCompleteReward::RewardBasedVideo() {
    if (!TarvexAdsHelperClass::IsRewardedAvailable(engine())) return;
    engine().prefs().SetInt(kRewardRoutingKey, kRewardRoutingDoubleReward);
    TarvexAdsHelperClass::ShowRewardedVideo(engine(), [this] { DoubleReward(); });
}

void LevelCompleteReward::DoubleReward() {
    engine().prefs().SetInt(kRewardRoutingKey, kRewardRoutingDoubleReward);
    // Lets a repeated callback pay nothing more until the next OnEnable.
    if (userRewarded) return;
    userRewarded = true;
    // Parts and total are doubled alike, so they still add up: 80 + 90 + 75 = 245 becomes 160 +
    // 180 + 150 = 490.
    timeReward *= 2;
    levelReward *= 2;
    gameplayReward *= 2;
    totalReward *= 2;
    ShowAmounts();
    Pay(engine(), currentCoins, totalReward);
}

void LevelCompleteReward::ShowAmounts() {
    Show(timeRewardText, timeReward);
    Show(levelRewardText, levelReward);
    Show(gameplayRewardText, gameplayReward);
    Show(totalRewardText, totalReward);
}

}  // namespace game
