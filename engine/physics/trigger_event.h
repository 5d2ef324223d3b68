#pragma once
// What a trigger collider reports for each collider overlapping it, collected during one step.

#include "engine/physics/physics_ids.h"

#include <cstdint>

namespace engine::physics {

enum class TriggerPhase : uint8_t {
    Enter,  // first step the two overlap (also after a disable/re-enable)
    Stay,   // every later step while they still overlap
    Leave,  // first step they no longer overlap; never sent for a disabled or destroyed collider
};

struct TriggerEvent {
    TriggerPhase phase = TriggerPhase::Enter;
    BodyId trigger_body;
    ColliderId trigger_collider;  // the collider flagged as trigger (the lower id when both are)
    BodyId other_body;
    ColliderId other_collider;
};

}  // namespace engine::physics
