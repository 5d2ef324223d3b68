/*
 * Runs the object's Animator for a limited time per enable, through a routine whose handle stays
 * in pending_ so that OnDisable can stop it.
 */
#include "game/menus/generic_timed_routine.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/animator.h"

namespace game {

void GenericTimedRoutine::OnEnable() {
    auto* animator = gameObject().GetComponent<engine::ui::Animator>();
    if (!animator) {
        engine::log::Warn("menu", DebugName() + ": no Animator on the object; nothing to play");
        return;
    }
    animator->SetEnabled(true);
    pending_ = StartRoutine(StopAnimatorLater());
}

void GenericTimedRoutine::OnDisable() {
    if (pending_) StopRoutine(pending_);
    pending_ = {};
}

engine::Routine GenericTimedRoutine::StopAnimatorLater() {
    co_await engine::WaitForSeconds{kTimedRoutineSeconds};
    // Cleared because the wait is over: a later OnDisable then has no routine to stop.
    pending_ = {};
    if (auto* animator = gameObject().GetComponent<engine::ui::Animator>())
        animator->SetEnabled(false);
}

}  // namespace game
