/*
 * Helpers through which point triggers change a route point's markers, collider and arrow, and
 * find its level. A missing component or level throws NullReference naming the object.
 */
#include "game/gameplay/route_point.h"

#include "engine/core/object.h"
#include "engine/physics/collider_components.h"
#include "game/gameplay/arrow_script.h"
#include "game/gameplay/level_data.h"

namespace game {

void ShowAsNextPoint(engine::GameObject& point) {
    // Only the two markers under the first child are switched; the first child itself and the
    // point keep their active state.
    engine::GameObject& markers = point.GetChild(0);
    markers.GetChild(0).SetActive(true);
    markers.GetChild(1).SetActive(false);
}

void SetPointColliderEnabled(engine::GameObject& point, bool enabled) {
    Require<engine::physics::BoxCollider>(point).SetEnabled(enabled);
}

// An arrow without an ArrowScript throws; a null `target` is handed on unchecked.
void SetArrowTarget(engine::GameObject& arrow, engine::GameObject* target) { Require<ArrowScript>(arrow).Target = target; }

LevelData& LevelOfPoint(const engine::GameObject& point) {
    auto* level = point.GetComponentInParent<LevelData>();
    if (!level) throw engine::NullReference(point.name() + " is in no level (no LevelData above it)");
    return *level;
}

}  // namespace game
