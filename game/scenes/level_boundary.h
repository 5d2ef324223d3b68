#pragma once
// The edge of a level: a solid rim just outside its paved ground, so a car driven flat out at any
// edge stops there instead of leaving the lot. Gas stations are hemmed by a clipped hedge on a
// kerb, tricky lots by a board fence between posts; the garage gets concrete outer walls tall
// enough for its upper decks.

#include "engine/core/game_object.h"
#include "game/gameplay/level_file.h"

namespace game {

enum class EdgeKind { Hedge, Fence, Wall };

struct BoundaryLook {
    float height_m = 1.2f;     // above the chassis' top at the car's ride height: it can't climb it
    float thickness_m = 0.6f;  // thick enough that no physics step carries a fast car through
    EdgeKind edge = EdgeKind::Hedge;
};

BoundaryLook BoundaryLookFor(LevelListKind list);

// Four rim pieces (children "Boundary") whose inner faces stand on the ground rectangle's edges;
// nothing for a level without ground.
void BuildBoundary(engine::GameObject& root, const GroundRecord& ground, const BoundaryLook& look);

}  // namespace game
