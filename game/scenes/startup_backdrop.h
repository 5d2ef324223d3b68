#pragma once
// The picture behind the start-up and splash scenes: an evening sky over a town's skyline and a
// car park with its painted bays, drawn here so it needs no file. Deterministic.

#include "engine/render/image.h"

namespace game {

inline constexpr const char* kStartupBackdropTexture = "UI/Startup/Backdrop";

// 16:9, `width_px` across (at least 64).
engine::render::Image MakeStartupBackdrop(int width_px);

}  // namespace game
