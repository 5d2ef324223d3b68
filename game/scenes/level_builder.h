#pragma once
// Builds one level's objects from its record: the level root (inactive, with LevelData), the
// ground, the rim around it, the chain of points with their trigger boxes and markers, the ground
// chevrons toward the next point, the bay's lit outline and marker, the level's own car with its
// guidance arrow, obstacles with colliders, painted bays, hints, traffic cars and
// props.

#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/widgets.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/level_file.h"
#include "game/progress/game_data.h"

namespace game {

struct LevelLabels {
    engine::Handle<engine::ui::Text> warning;  // the "WarningText" sign's text
    engine::Handle<engine::ui::Text> hint;     // the tutorial hint label
};

struct BuiltLevel {
    engine::GameObject* root = nullptr;
    LevelData* data = nullptr;
    engine::GameObject* car = nullptr;
    std::vector<engine::GameObject*>
        traffic;  // the level's traffic cars (the controller switches them)
};

// `tables` gives the car's stats (its model indexes the car table).
BuiltLevel BuildLevel(engine::Scene& scene, const LevelPlan& level, LevelListKind list, int index,
                      const GameData& tables, const LevelLabels& labels);

// A placeholder for a level whose file is broken (the loader logged why): an empty root whose
// sign says so when the controller switches it on; no car, so the level never starts.
BuiltLevel BuildUnavailableLevel(engine::Scene& scene, LevelListKind list, int index,
                                 const LevelLabels& labels);

}  // namespace game
