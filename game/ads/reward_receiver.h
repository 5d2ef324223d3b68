#pragma once
// RewardReceiver: what pays a watched rewarded video. Whoever asks for a video stores its routing
// value under "reward" first; when the video has been watched to its end the mediated manager
// reads that value and pays the first receiver in the loaded scenes that answers to it. A value
// nobody answers to pays nothing. The receivers live in other layers (the level's reward panel,
// the menu), so the advert code knows them only through this interface.

#include <cstdint>

namespace game {

inline constexpr const char* kRewardRoutingKey = "reward";  // integer, absent reads 1
inline constexpr int32_t kRewardRoutingDefault = 1;
inline constexpr int32_t kRewardRoutingMenuCoins = 1;     // the menu's free coins
inline constexpr int32_t kRewardRoutingDoubleReward = 2;  // the level-complete doubling

class RewardReceiver {
  public:
    virtual ~RewardReceiver() = default;
    // The routing value this receiver pays for.
    virtual int32_t RewardRouting() const = 0;
    virtual void PayWatchedReward() = 0;
};

}  // namespace game
