/*
 * Resolves the target handle anew each frame and turns only if it is present.
 */
#include "game/gameplay/arrow_script.h"

namespace game {

void ArrowScript::Update() {
    if (engine::GameObject* target = Target.Get()) transform().LookAt(target->transform().position(), {0, 1, 0});
}

}  // namespace game
