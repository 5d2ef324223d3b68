/*
 * The button handlers raise and lower two flags and show panels at once, while the per-frame
 * DecalsWheelsSwitch hides the panel of a lowered flag.
 */
#include "game/menus/wheels_decals.h"

#include "engine/core/game_object.h"

namespace game {
namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void WheelsDecals::DecalsWheelsSwitch() {
    // Repeated each frame, so a panel activated from elsewhere while its flag is down disappears
    // again at the next update.
    if (!wheels) Show(WheelsImage, false);
    if (!decals) Show(DecalsImage, false);
}

void WheelsDecals::Wheels() {
    if (wheels) {
        Show(WheelsImage, false);
        wheels = false;
        Show(CameraWheel, false);
    } else {
        Show(WheelsImage, true);
        wheels = true;
        decals = false;
        Show(CameraWheel, true);
    }
}

void WheelsDecals::Decals() {
    if (decals) {
        Show(DecalsImage, false);
        decals = false;
        Show(CameraDecals, false);
    } else {
        Show(DecalsImage, true);
        decals = true;
        wheels = false;
        Show(CameraDecals, true);
    }
}

}  // namespace game
