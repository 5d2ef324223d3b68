#pragma once
// RewardManager: shows a reward car once per installation for each of the first easy levels (0 to
// 2) and the first multi-level levels (0 to 3), remembered under "Reward<n>" / "MLTReward<n>"
// (1: shown). When nothing is due it hides its own object. It reads the level just completed from
// the progress store, so it sits in the level-complete dialog.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "game/results/user_reward_manager.h"

namespace game {

class RewardManager : public engine::Component {
  public:
    std::vector<engine::Handle<engine::GameObject>> RewardCars;       // easy levels, by index
    std::vector<engine::Handle<engine::GameObject>> MultiRewardCars;  // multi-level, by index
    UserRewardManager userReward;                                     // read by nothing

    void OnEnable() override { ShowReward(); }
    void ShowReward();
    void ShowUserReward() {}
};

}  // namespace game
