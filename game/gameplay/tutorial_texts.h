#pragma once
// TutorialTexts: a hint along a level's route (a text with a trigger volume). It disappears when
// the player's car drives into it, and can reveal a following hint after a delay.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class TutorialTexts : public engine::Component {
public:
    engine::Handle<engine::GameObject> NextText;  // the hint to reveal after this one

    // Reveals NextText after `time` seconds of game time (called by the hint's scene wiring).
    void EnableNextText(float time);
    void EnableNextTextDelay();

    void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
