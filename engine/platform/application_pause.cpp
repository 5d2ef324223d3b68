/*
 * Folds application events into background and focus flags, and reports only when the paused state
 * they add up to flips.
 */
#include "engine/platform/application_pause.h"

namespace engine::platform {

std::optional<bool> ApplicationPause::Feed(AppEventKind kind) {
    const bool before = paused();
    switch (kind) {
        case AppEventKind::Paused:
        case AppEventKind::Background:
            background_ = true;
            break;
        case AppEventKind::Resumed:
        case AppEventKind::Foreground:
            background_ = false;
            break;
        case AppEventKind::FocusLost:
            focused_ = false;
            break;
        case AppEventKind::FocusGained:
            focused_ = true;
            hadFocus_ = true;
            break;
        case AppEventKind::LowMemory:
            break;
    }
    // Losing focus while already in the background changes a flag but not the result, so the
    // caller hears nothing.
    if (paused() == before) return std::nullopt;
    return paused();
}

}  // namespace engine::platform
