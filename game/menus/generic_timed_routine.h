#pragma once
// GenericTimedRoutine: plays its object's animation for a moment each time the object is shown.
// Enabling it enables the Animator on the same object, which starts its clip over, and disables
// that animator again kTimedRoutineSeconds of game time later (the time scale applies: at 0 the
// animation runs on until time moves). Hiding the object first drops the wait.

#include "engine/core/component.h"

namespace game {

inline constexpr float kTimedRoutineSeconds = 3.0f;

class GenericTimedRoutine : public engine::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine StopAnimatorLater();
    engine::RoutineHandle pending_;
};

}  // namespace game
