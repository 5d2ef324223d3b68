#pragma once
// LevelFail: the level-fail dialog. Shown by the level controller at time up, it shows its time-up
// banner and starts the count of completions under "Review" again from 0.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class LevelFail : public engine::Component {
public:
    engine::Handle<engine::GameObject> TimeUp;  // the time-up banner

    void OnEnable() override;
};

}  // namespace game
