#pragma once
// The level-complete dialog's reward panel: the three amounts a completion pays, their total and
// the button that doubles them after a rewarded video ("DoubleReward"), with the reward cars that
// the first easy and multi-level completions show once.

#include "engine/core/game_object.h"
#include "game/progress/game_data.h"

namespace game::hud {

// Fills `panel` (500 x 120 reference pixels). `tables` gives the reward cars their prices; null
// shows them without one.
void BuildRewardPanel(engine::GameObject& panel, const GameData* tables);

}  // namespace game::hud
