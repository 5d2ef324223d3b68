#pragma once

#include <memory>

#include "engine/platform/window.h"

namespace engine::platform {

// Null when SDL can't give a GL window (the reason is logged).
std::unique_ptr<Window> CreateSdlWindow(const WindowDef& def);
std::unique_ptr<Window> CreateHeadlessWindow(const WindowDef& def);

}  // namespace engine::platform
