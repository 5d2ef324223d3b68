/*
 * Picks a background name by screen width once, at start, and puts it on the object's Image. A
 * missing Image or a list that is too short only logs a warning and leaves the picture as it was.
 */
#include "game/menus/bg_handler.h"

#include "engine/core/device.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/ui/widgets.h"

namespace game {

void BgHandler::Start() {
    const int width_px = engine::DeviceOf(engine()).screenSize().width;
    const size_t entry = EntryFor(width_px);
    auto* image = gameObject().GetComponent<engine::ui::Image>();
    if (!image) {
        engine::log::Warn("menu", DebugName() + ": no Image on the object for the background");
        return;
    }
    // A list with one picture serves narrow screens only: at 1080 px the entry is 1, equal to the
    // size, so the warning is logged.
    if (entry >= bg.size()) {
        engine::log::Warn("menu", DebugName() + ": bg[" + std::to_string(entry) +
                                      "] is not set (screen " + std::to_string(width_px) +
                                      " px wide)");
        return;
    }
    image->sprite = bg[entry];
}

}  // namespace game
