#pragma once
// LevelCompleteReward: the reward panel of the level-complete dialog. Each time it is shown it
// draws three amounts of 75 to 99 coins, shows them and their total, and pays the total at once
// (the coins are saved before anything else can happen). Its double button asks for a rewarded
// video; watched to its end, the video doubles the amounts once per showing and pays the doubled
// total on top, so the player gets three times the first total in all.

#include <cstdint>
#include <random>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "game/ads/reward_receiver.h"

namespace game {

inline constexpr const char* kCoinsKey = "Coins";  // integer, absent reads kStartingCoins
inline constexpr int32_t kStartingCoins = 100;

class LevelCompleteReward : public engine::Component, public RewardReceiver {
  public:
    engine::Handle<engine::ui::Text> timeRewardText, levelRewardText, gameplayRewardText,
        totalRewardText;
    int32_t timeReward = 0;
    int32_t levelReward = 0;
    int32_t gameplayReward = 0;
    int32_t totalReward = 0;
    int32_t currentCoins = 0;   // the balance read just before the last payment
    bool userRewarded = false;  // this showing has been doubled

    void OnEnable() override;
    void RewardBasedVideo();  // the double button
    void DoubleReward();

    int32_t RewardRouting() const override { return kRewardRoutingDoubleReward; }
    void PayWatchedReward() override { DoubleReward(); }

    void SetRandomSeed(uint32_t seed) { random_.seed(seed); }

  private:
    void ShowAmounts();

    std::mt19937 random_{std::random_device{}()};
};

}  // namespace game
