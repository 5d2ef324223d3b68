#pragma once
// ModeSelection: the difficulty screen's own part. Each time it is shown it refreshes its coin
// balance (and listens to MainUIHandler::CoinsUpdate while shown), clears "OpenModeSelection" so
// the next menu start opens on the main menu, and takes the lock marker "Center/locked" off each
// difficulty that is open: medium once the fifth easy level is unlocked, hard once the fifth
// medium level is. An open difficulty is latched under "MediumMode" / "HardMode", so it stays open
// whatever happens to the levels. Markers are only ever taken off, never put back.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

// Under each locked difficulty's button: the marker drawn over it.
inline constexpr const char* kLockMarkerPath = "Center/locked";

class ModeSelection : public engine::Component {
  public:
    engine::Handle<engine::GameObject> MediumMode;
    engine::Handle<engine::GameObject> HardMode;
    engine::Handle<engine::ui::Text> CoinsText;

    void OnEnable() override;
    void OnDisable() override;

    void UnlockMediumMode();
    void UnlockHardMode();

  private:
    void UpdateCoins();
    // Takes the marker off `button` and latches `key` when the difficulty is open.
    void Unlock(engine::GameObject* button, const char* key, bool fifthLevelBelowLocked);
};

}  // namespace game
