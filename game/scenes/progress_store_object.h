#pragma once
// The progress store's scene object: GameManagerT20 and the GameDataHandler with the initial tables,
// on one root object that survives scene loads. Every scene that uses the store builds one; the
// first one made in a run is kept, later copies find it and go away with their scene.

#include "engine/core/scene.h"
#include "game/progress/game_data.h"

namespace game {

engine::GameObject& AddProgressStore(engine::Scene& scene, const GameData& initialTables);

}  // namespace game
