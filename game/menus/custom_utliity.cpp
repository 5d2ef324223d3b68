/*
 * Writes an object's position and rotation relative to its parent through its transform.
 */
#include "game/menus/custom_utliity.h"

namespace game {

void CustomUtliity::SetLocalPosition(engine::GameObject& obj, glm::vec3 pos, glm::vec3 rot) {
    obj.transform().localPosition = pos;
    obj.transform().SetLocalEulerAngles(rot);
}

}  // namespace game
