/*
 * Passes a link to the installed opener and turns both a missing opener and a failed open into a
 * warning and false.
 */
#include "game/gameplay/link_opener.h"

#include "engine/log/log.h"

namespace game {

bool OpenURL(engine::Engine& engine, const std::string& url) {
    const LinkOpener* opener = engine.system<LinkOpener>();
    if (!opener) {
        engine::log::Warn("link", "no link opener installed; not opened: " + url);
        return false;
    }
    if (opener->Open(url)) return true;
    engine::log::Warn("link", "could not open " + url);
    return false;
}

}  // namespace game
