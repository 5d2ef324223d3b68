#pragma once
// LevelComplete: the level-complete dialog. Shown by the level controller when the parking
// indicator is full, it reveals its panel at once, its buttons and the reward panel on the cues its
// scene wiring gives (the reward panel 2 s of game time after its cue). Each showing counts one more
// completion since the last failure under "Review".

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

// The reward panel shows this long (game time) after its cue.
inline constexpr float kRewardPanelDelay_s = 2.0f;

// Level completions since the last failure (integer, absent reads 0); kept, read by no decision.
inline constexpr const char* kReviewKey = "Review";

class LevelComplete : public engine::Component {
public:
    engine::Handle<engine::GameObject> LevelCompleteDialog;   // the visible panel
    engine::Handle<engine::GameObject> LevelCompleteButtons;  // hidden until EnableButtons()
    engine::Handle<engine::GameObject> RewardPanel;           // hidden until the delayed reveal

    // Scene cues.
    void EnableButtons();
    void EnableRewardPanel();  // reveals the reward panel 2 s of game time from now
    void EnableRewardPanelDelay();

    void OnEnable() override;
    void Start() override;
};

// True once a shown level-complete dialog has its buttons up, its reward paid: what a run that
// stops after a level waits for. False while no such dialog is shown.
bool CompleteDialogSettled(engine::Engine& engine);

}  // namespace game
