#pragma once
// On a level's root: the reference drive of the level (what the autopilot follows).

#include <vector>

#include "engine/core/component.h"
#include "game/gameplay/level_file.h"

namespace game {

class LevelRoute : public engine::Component {
public:
    std::vector<RouteStep> steps;
    LevelListKind list = LevelListKind::Easy;
    int index = 0;
};

}  // namespace game
