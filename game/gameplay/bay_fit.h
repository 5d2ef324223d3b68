#pragma once
// Whether a car stands inside a bay's painted lines: its footprint rectangle against the bay's,
// both seen from above, with the list's tolerance (m) the footprint may stick out on any side.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace game {

struct BayFit {
    glm::vec3 position{0, 0, 0};   // the bay's centre
    glm::vec3 forward{0, 0, 1};    // along its long axis (either way: the bay is symmetric)
    glm::vec2 size_m{2.7f, 5.5f};  // [width, length] of the painted lines
    float tolerance_m = 0.3f;
};

// The farthest (m) a corner of the footprint lies outside the lines; negative when every corner is
// inside with that much room. `carSize_m` is [width, length]; heights are ignored.
float FootprintOverhang_m(const BayFit& bay, glm::vec3 carPosition, glm::vec3 carForward,
                          glm::vec2 carSize_m);

inline bool FootprintInBay(const BayFit& bay, glm::vec3 carPosition, glm::vec3 carForward,
                           glm::vec2 carSize_m) {
    return FootprintOverhang_m(bay, carPosition, carForward, carSize_m) <= bay.tolerance_m;
}

}  // namespace game
