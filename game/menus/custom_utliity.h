#pragma once
// CustomUtliity: a placing shortcut for scene code.

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"

namespace game {

class CustomUtliity {
  public:
    // Sets `obj`'s local position to `pos` and its local rotation to the Euler angles `rot`
    // (degrees, the engine's order).
    static void SetLocalPosition(engine::GameObject& obj, glm::vec3 pos, glm::vec3 rot);
};

}  // namespace game
