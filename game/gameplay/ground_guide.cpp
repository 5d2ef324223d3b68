#include "game/gameplay/ground_guide.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/gameplay/arrow_script.h"

namespace game {

void GroundGuide::LateUpdate() {
    engine::GameObject* c = car.Get();
    engine::GameObject* a = arrow.Get();
    auto* script = a ? a->GetComponent<ArrowScript>() : nullptr;
    engine::GameObject* target = script ? script->Target.Get() : nullptr;
    const size_t count = gameObject().childCount();
    glm::vec3 from{}, way{};
    float length = 0;
    if (c && target && target->activeInHierarchy()) {
        from = c->transform().position();
        const glm::vec3 to = target->transform().position();
        way = to - from;
        length = std::hypot(way.x, way.z);
    }
    const float yaw = std::atan2(way.x, way.z);
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject& chevron = gameObject().GetChild(i);
        const float along = firstAhead_m + spacing_m * static_cast<float>(i);
        const bool shown = length > 0 && along < length - stopShort_m;
        if (chevron.activeSelf() != shown) chevron.SetActive(shown);
        if (!shown) continue;
        const glm::vec3 at = from + way * (along / length);
        chevron.transform().SetPositionAndRotation(at + glm::vec3(0, lift_m, 0),
                                                   glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    }
}

}  // namespace game
