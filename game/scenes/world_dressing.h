#pragma once
// What surrounds every level of a gameplay scene: the grass field with its collider, the three
// skies, the four environments the weather switches on (day, night with lit street lamps, rain,
// the garage's lights), and the rain and hail effects (the storm's lightning rides with the rain).

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/render_data.h"
#include "engine/core/scene.h"
#include "game/scenes/game_content.h"

namespace game {

struct WorldDressing {
    std::vector<std::shared_ptr<engine::SkyMaterial>> skyboxes;      // 0 day, 1 night, 2 overcast
    std::vector<engine::Handle<engine::GameObject>> environments;   // 0 day, 1 night, 2 rain, 3 garage
    engine::Handle<engine::GameObject> rain;
    engine::Handle<engine::GameObject> hail;
};

WorldDressing BuildWorldDressing(engine::Scene& scene, const GameSounds& sounds);

}  // namespace game
