#pragma once
// GroundGuide: chevrons painted on the ground from the car toward the point the guidance arrow
// aims at, so the way reads from the chase camera, where the arrow is a sliver. Its children are
// the chevrons; each frame they are laid along the line in plan from just ahead of the car to
// short of the target (hidden when there is no target or it is near), a few cm above the driving
// surface and tilted with it, so they lie on a ramp instead of floating over it or sinking in.

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace game {

class GroundGuide : public engine::Component {
  public:
    engine::Handle<engine::GameObject> car;    // the level's car
    engine::Handle<engine::GameObject> arrow;  // its arrow (ArrowScript): the target to show
    // Height of the driving surface at [x, z] for a car at near_y (which storey it is on). Unset:
    // flat ground at the car's height.
    std::function<float(glm::vec2 xz, float near_y)> surfaceHeight;
    float spacing_m = 2.5f;     // between chevrons
    float firstAhead_m = 3.5f;  // from the car's centre to the first (past its nose)
    float stopShort_m = 2.0f;   // the last stays this far from the target
    float lift_m = 0.04f;       // above the surface, so it never flickers into it

    void LateUpdate() override;

  private:
    float SurfaceAt(glm::vec2 xz, float near_y) const;
};

}  // namespace game
