#include "game/scenes/foot_shade.h"

#include <algorithm>

#include "engine/render/decal_meshes.h"
#include "game/scenes/scene_style.h"

namespace game {

float FootShadeReach(float height_m) {
    return std::clamp(height_m * 0.5f, 0.25f, 0.8f);
}

engine::GameObject& AddFootShade(engine::GameObject& o, glm::vec2 footprint_m, float height_m) {
    // Black at a share of the way to full at the foot, fading to nothing: the same plain blended
    // black as tyre marks, so the two merge into one draw where they share ground.
    auto shade = style::Paint({0.0f, 0.0f, 0.0f});
    shade->color.a = 0.45f;
    return style::AddMesh(o, "FootShade", engine::render::kFootShadeMesh,
                          {footprint_m.x, FootShadeReach(height_m), footprint_m.y},
                          {0, kFootShadeLift_m, 0}, shade);
}

}  // namespace game
