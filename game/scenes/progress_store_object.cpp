#include "game/scenes/progress_store_object.h"

#include "game/progress/game_data_handler.h"
#include "game/progress/game_manager_t20.h"

namespace game {

engine::GameObject& AddProgressStore(engine::Scene& scene, const GameData& initialTables) {
    engine::GameObject& object = scene.CreateObject("GameManagerT20");
    // In a live scene a component wakes as it is added, and the handler's waking loads the stored
    // document: the object stays inactive until its initial tables are in place.
    object.SetActive(false);
    // The handler first: the store's creation may already read the tables through it.
    object.AddComponent<GameDataHandler>().gameData = initialTables;
    object.AddComponent<GameManagerT20>();
    object.SetActive(true);
    return object;
}

}  // namespace game
