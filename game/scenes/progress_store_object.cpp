#include "game/scenes/progress_store_object.h"

#include "game/progress/game_data_handler.h"
#include "game/progress/game_manager_t20.h"

namespace game {

engine::GameObject& AddProgressStore(engine::Scene& scene, const GameData& initialTables) {
    engine::GameObject& object = scene.CreateObject("GameManagerT20");
    // The handler first: the store's creation may already read the tables through it.
    object.AddComponent<GameDataHandler>().gameData = initialTables;
    object.AddComponent<GameManagerT20>();
    return object;
}

}  // namespace game
