#pragma once
// When the application counts as paused, from what the window reports: while it is in the
// background (minimised, hidden, switched away from) or while it has lost the keyboard focus it
// once had. A window that never had the focus is not paused by that: under a virtual display with
// no window manager (tests, benchmarks, screenshot runs) nothing ever gives it focus.

#include <optional>

#include "engine/platform/events.h"

namespace engine::platform {

class ApplicationPause {
  public:
    // Takes one application event; returns the new paused state when it changed.
    std::optional<bool> Feed(AppEventKind kind);
    bool paused() const { return background_ || (hadFocus_ && !focused_); }

  private:
    bool background_ = false;
    bool focused_ = false;
    bool hadFocus_ = false;
};

}  // namespace engine::platform
