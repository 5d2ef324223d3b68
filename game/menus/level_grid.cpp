/*
 * Fetches the progress store for the grids and throws std::logic_error when there is none.
 */
#include "game/menus/level_grid.h"

#include <stdexcept>

namespace game {

GameManagerT20& GridStore(engine::Engine& engine) {
    GameManagerT20* store = GameManagerT20::Instance(engine);
    if (!store) throw std::logic_error("a level grid needs the progress store in its scene");
    return *store;
}

}  // namespace game
