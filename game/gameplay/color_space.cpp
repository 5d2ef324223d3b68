/*
 * Applies the sRGB curve without clamping; negative inputs take the straight part.
 */
#include "game/gameplay/color_space.h"

#include <cmath>

namespace game {

float LinearToGammaSpace(float linear) {
    if (linear <= 0.0031308f) return 12.92f * linear;
    return 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

}  // namespace game
