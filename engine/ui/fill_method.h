#pragma once
// How much of an image shows (progress bars, countdown rings). Horizontal shows the left part
// (the right part when reversed); Radial360 sweeps from 12 o'clock, clockwise unless reversed.
// Shared by the Image widget and the renderer's UI pass.

namespace engine::ui {

enum class FillMethod { None, Horizontal, Radial360 };

}  // namespace engine::ui
