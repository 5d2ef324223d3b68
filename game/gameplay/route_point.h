#pragma once
// A point of a level's route, as the point triggers treat it: an object with a box trigger volume
// and a first child that holds two markers (child 0: shown while the point is next to reach,
// child 1: the other look).

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace game {

class LevelData;

// The component of type T on `object`; NullReference naming both when it has none (a scene fault).
template <class T>
T& Require(const engine::GameObject& object) {
    T* found = object.GetComponent<T>();
    if (!found) throw engine::NullReference(object.name() + " has no " + engine::TypeName<T>());
    return *found;
}

// The level a point belongs to: the LevelData on the point or its nearest ancestor.
LevelData& LevelOfPoint(const engine::GameObject& point);

// Shows the first marker and hides the second.
void ShowAsNextPoint(engine::GameObject& point);
// Switches the point's box collider on or off. NullReference when it has none.
void SetPointColliderEnabled(engine::GameObject& point, bool enabled);
// The guidance arrow's target, when `arrow` (the object tagged "Arrow") carries an ArrowScript.
void SetArrowTarget(engine::GameObject& arrow, engine::GameObject* target);

}  // namespace game
