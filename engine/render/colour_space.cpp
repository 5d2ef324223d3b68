/*
 * Converts colours between sRGB and linear light, the vec3 overloads applying the scalar curves to
 * each channel.
 */
#include "engine/render/colour_space.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

float SrgbToLinear(float screen) {
    if (screen == 1.0f) {
        return 1.0f;  // white, the commonest vertex colour, costs no pow
    }
    if (screen <= 0.04045f) {
        return std::max(screen, 0.0f) / 12.92f;
    }
    // A screen value of 0.5 decodes to about 0.214. Nothing is clamped above 1 here, whereas
    // LinearToSrgb caps its result, so brighter values don't survive a round trip.
    return std::pow((screen + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float linear) {
    if (linear <= 0.0031308f) {
        return std::max(linear, 0.0f) * 12.92f;
    }
    return std::min(1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f, 1.0f);
}

glm::vec3 SrgbToLinear(glm::vec3 screen) {
    return {SrgbToLinear(screen.r), SrgbToLinear(screen.g), SrgbToLinear(screen.b)};
}

glm::vec3 LinearToSrgb(glm::vec3 linear) {
    return {LinearToSrgb(linear.r), LinearToSrgb(linear.g), LinearToSrgb(linear.b)};
}

}  // namespace engine::render
