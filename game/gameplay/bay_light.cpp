/*
 * Each frame the car's overhang from the bay picks one colour, written to the material that the
 * outline's strips share.
 */
#include "game/gameplay/bay_light.h"

#include <algorithm>

#include "game/gameplay/level_file_geometry.h"

namespace game {
namespace {

const glm::vec4 kFar{0.85f, 0.85f, 0.9f, 0.35f};
const glm::vec4 kNear{1.0f, 0.7f, 0.1f, 0.8f};
const glm::vec4 kLinedUp{0.2f, 1.0f, 0.35f, 0.95f};

}  // namespace

void BayLight::Start() {
    // Read once, so moving the object later does not move the bay tested.
    bay.position = transform().position();
    bay.forward = transform().forward();
}

void BayLight::LateUpdate() {
    engine::GameObject* c = car.Get();
    if (!c || !outline) return;
    const float overhang = FootprintOverhang_m(bay, c->transform().position(),
                                               c->transform().forward(), {kCarSize.x, kCarSize.z});
    glm::vec4 colour = kFar;
    if (overhang <= bay.tolerance_m) {
        colour = kLinedUp;
    } else if (overhang < kNear_m) {
        // Overhang lies strictly between both limits here, so the divisor is positive; with limits
        // 0.3 and 1.8, 1.05 gives 0.5, halfway from amber to dim.
        const float t = (overhang - bay.tolerance_m) / (kNear_m - bay.tolerance_m);
        colour = kNear + (kFar - kNear) * std::clamp(t, 0.0f, 1.0f);
    }
    outline->color = colour;
    outline->emissionColor = glm::vec4(glm::vec3(colour) * 0.8f, 1.0f);
}

}  // namespace game
