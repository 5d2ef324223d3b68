#include "game/scenes/foot_shade.h"

#include <algorithm>

#include "engine/render/blob_shadow.h"
#include "engine/render/decal_meshes.h"
#include "game/scenes/scene_style.h"

namespace game {

float FootShadeReach(float height_m) {
    return std::clamp(height_m * 0.5f, 0.25f, 0.8f);
}

engine::GameObject& AddFootShade(engine::GameObject& o, glm::vec2 footprint_m, float height_m) {
    // The same plain blended black as the contact shadows under cars, so where cars park beside
    // a wall the two merge into one draw.
    auto shade = std::make_shared<engine::Material>();
    static_cast<engine::MaterialParams&>(*shade) = engine::render::BlobShadowMaterial(0.45f);
    return style::AddMesh(o, "FootShade", engine::render::kFootShadeMesh,
                          {footprint_m.x, FootShadeReach(height_m), footprint_m.y},
                          {0, kFootShadeLift_m, 0}, shade);
}

}  // namespace game
