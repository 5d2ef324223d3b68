#pragma once
// ArrowScript: the guidance arrow on a level's car. Every frame it turns its forward axis toward the
// target (world up kept up); with no target it keeps its last orientation relative to the car.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class ArrowScript : public engine::Component {
public:
    // The point to guide to; set by the level controller and the point triggers, empty for none.
    engine::Handle<engine::GameObject> Target;

    void Update() override;
};

}  // namespace game
