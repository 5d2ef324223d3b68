#pragma once
// EnableDisableOnEnableDisable: switches other objects as its own is shown and hidden.
//
// Shown: objectsToEnable are activated, then objectsToDisable deactivated, each in order — at
// once, or `delay` seconds of game time later with EnableWithDelay (the time scale applies: at 0
// they wait). Every entry of these two lists must be there; a missing one is an error of the
// scene, logged with its list and index, and ends the switch there.
// Hidden: objectsToDisableOnDisable are deactivated, then objectsToDisableOnEnable activated;
// entries destroyed meanwhile are skipped. A wait still pending is dropped, so the next show
// starts a new one.
//
// SetActiveTrue, SetActiveFalse and SetActiveSelfFalse are for scene controls (a button's calls).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class EnableDisableOnEnableDisable : public engine::Component {
  public:
    using Objects = std::vector<engine::Handle<engine::GameObject>>;

    Objects objectsToEnable;
    Objects objectsToDisable;
    float delay = 1.0f;  // seconds of game time, with EnableWithDelay
    bool EnableWithDelay = false;
    Objects objectsToDisableOnDisable;
    Objects objectsToDisableOnEnable;  // activated when hidden, despite the name

    // Activates objectsToEnable, then deactivates objectsToDisable.
    void ActivateObjects();

    void SetActiveTrue(engine::Handle<engine::GameObject> obj);
    void SetActiveFalse(engine::Handle<engine::GameObject> obj);
    void SetActiveSelfFalse();

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine ActivateAfterDelay();
    engine::RoutineHandle pending_;
};

}  // namespace game
