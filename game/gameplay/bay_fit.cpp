/*
 * Measures how far a car's footprint sticks out of a bay by resolving its four corners along the
 * bay's own axes in plan and keeping the worst excess over the bay's half size.
 */
#include "game/gameplay/bay_fit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {
namespace {

// A direction flattened onto the ground and made unit; +Z when it points straight up or down.
glm::vec2 Flat(glm::vec3 v) {
    const glm::vec2 f{v.x, v.z};
    const float length = glm::length(f);
    return length > 1e-6f ? f / length : glm::vec2{0, 1};
}

}  // namespace

float FootprintOverhang_m(const BayFit& bay, glm::vec3 carPosition, glm::vec3 carForward,
                          glm::vec2 carSize_m) {
    const glm::vec2 bayAlong = Flat(bay.forward);
    // A quarter turn of the long axis: +Z gives +X.
    const glm::vec2 bayAcross{bayAlong.y, -bayAlong.x};
    const glm::vec2 carAlong = Flat(carForward);
    const glm::vec2 carAcross{carAlong.y, -carAlong.x};
    const glm::vec2 offset =
        glm::vec2{carPosition.x, carPosition.z} - glm::vec2{bay.position.x, bay.position.z};
    const glm::vec2 half = carSize_m * 0.5f;
    const glm::vec2 bayHalf = bay.size_m * 0.5f;
    float overhang = -1e9f;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const glm::vec2 corner = offset + carAcross * (sx * half.x) + carAlong * (sz * half.y);
            // For a centred, aligned 1.8 by 4.5 car in a 2.7 by 5.5 bay, across is 0.9 - 1.35 =
            // -0.45 and along is 2.25 - 2.75 = -0.5, so the result is -0.45.
            const float across = std::fabs(glm::dot(corner, bayAcross)) - bayHalf.x;
            const float along = std::fabs(glm::dot(corner, bayAlong)) - bayHalf.y;
            overhang = std::max({overhang, across, along});
        }
    return overhang;
}

}  // namespace game
