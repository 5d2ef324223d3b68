#pragma once
// Colour-space conversion for values handed to materials.

namespace game {

// The gamma-space (sRGB-encoded) value of a linear one: 12.92 v up to 0.0031308, above it
// 1.055 v^(1/2.4) - 0.055, the same curve continued past 1 for HDR intensities (5 -> about 2.01).
float LinearToGammaSpace(float linear);

}  // namespace game
