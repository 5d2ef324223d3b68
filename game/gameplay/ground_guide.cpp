#include "game/gameplay/ground_guide.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "game/gameplay/arrow_script.h"

namespace game {
namespace {

// The surface is followed from the car in steps this long: short enough that a ramp's climb
// between two steps stays well under a car's step-up, so the walk keeps to the car's storey.
constexpr float kWalkStep_m = 0.5f;
// Half the span over which a chevron's tilt is measured: about its own half size.
constexpr float kTiltReach_m = 0.5f;

}  // namespace

float GroundGuide::SurfaceAt(glm::vec2 xz, float near_y) const {
    return surfaceHeight ? surfaceHeight(xz, near_y) : near_y;
}

void GroundGuide::LateUpdate() {
    engine::GameObject* c = car.Get();
    engine::GameObject* a = arrow.Get();
    auto* script = a ? a->GetComponent<ArrowScript>() : nullptr;
    engine::GameObject* target = script ? script->Target.Get() : nullptr;
    const size_t count = gameObject().childCount();
    glm::vec3 from{};
    glm::vec2 way{};
    float length = 0;
    if (c && target && target->activeInHierarchy()) {
        from = c->transform().position();
        const glm::vec3 to = target->transform().position();
        way = {to.x - from.x, to.z - from.z};
        length = glm::length(way);
    }
    const glm::vec2 ahead = length > 0 ? way / length : glm::vec2(0, 1);
    const glm::vec2 side{ahead.y, -ahead.x};  // the chevron's local +X in plan
    const glm::vec2 start{from.x, from.z};
    float walked = 0, surface = from.y;
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject& chevron = gameObject().GetChild(i);
        const float along = firstAhead_m + spacing_m * static_cast<float>(i);
        const bool shown = length > 0 && along < length - stopShort_m;
        if (chevron.activeSelf() != shown) chevron.SetActive(shown);
        if (!shown) continue;
        while (walked < along) {
            walked = std::min(walked + kWalkStep_m, along);
            surface = SurfaceAt(start + ahead * walked, surface);
        }
        const glm::vec2 at = start + ahead * along;
        const auto rise = [&](glm::vec2 d) {
            return SurfaceAt(at + d * kTiltReach_m, surface) -
                   SurfaceAt(at - d * kTiltReach_m, surface);
        };
        // Slopes along and across the way, from the surface either side of the chevron.
        const glm::vec3 forward =
            glm::normalize(glm::vec3(ahead.x, rise(ahead) / (2 * kTiltReach_m), ahead.y));
        const glm::vec3 across{side.x, rise(side) / (2 * kTiltReach_m), side.y};
        const glm::vec3 up = glm::normalize(glm::cross(forward, across));
        const glm::mat3 basis{glm::cross(up, forward), up, forward};
        chevron.transform().SetPositionAndRotation(glm::vec3(at.x, surface, at.y) + up * lift_m,
                                                   glm::quat_cast(basis));
    }
}

}  // namespace game
