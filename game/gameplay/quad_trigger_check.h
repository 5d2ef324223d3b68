#pragma once
// QuadTriggerCheck: a checkpoint on a level's route. When the player's car drives through it, the
// point is passed for good: the next point opens (and the one after it shows), the arrow turns to
// the next point and the level counts the checkpoint. In easy gas-station levels checkpoints are
// not counted and the arrow keeps its target.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class QuadTriggerCheck : public engine::Component {
public:
    engine::Handle<engine::GameObject> NextPoint;  // required
    bool isGreen = false;                          // not read
    engine::Handle<engine::GameObject> Arrow;      // found at start by the tag "Arrow"
    // The point after NextPoint, found at start; empty when NextPoint is the parking spot.
    engine::Handle<engine::GameObject> AheadPoint;

    void Start() override;
    void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
