#pragma once
// The reward panel's double button as the player sees it: it can be pressed only while a rewarded
// video is ready, and it goes once the amounts are doubled, so it never invites a press that would
// do nothing.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/results/level_complete_reward.h"

namespace game {

class DoubleRewardButton : public engine::Component {
  public:
    engine::Handle<LevelCompleteReward> reward;

    void LateUpdate() override;
};

}  // namespace game
