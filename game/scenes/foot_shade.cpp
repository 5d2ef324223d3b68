#include "game/scenes/foot_shade.h"

#include <algorithm>

#include "engine/render/decal_meshes.h"
#include "game/scenes/scene_style.h"

namespace game {

float FootShadeReach(float height_m) {
    return std::clamp(height_m * 0.5f, 0.25f, 0.8f);
}

namespace {

std::shared_ptr<engine::Material> ShadePaint() {
    // Plain blended black like the tyre marks, so where both lie in one patch of ground they
    // merge into one draw. (Measured on the busy garage level, sharing the cars' contact-shadow
    // material instead made more draws.)
    auto shade = style::Paint({0.0f, 0.0f, 0.0f});
    shade->color.a = 0.45f;
    return shade;
}

}  // namespace

engine::GameObject& AddFootShade(engine::GameObject& o, glm::vec2 footprint_m, float height_m) {
    return style::AddMesh(o, "FootShade", engine::render::kFootShadeMesh,
                          {footprint_m.x, FootShadeReach(height_m), footprint_m.y},
                          {0, kFootShadeLift_m, 0}, ShadePaint());
}

engine::GameObject& AddRimShade(engine::GameObject& o, glm::vec2 size_m, float height_m) {
    return style::AddMesh(o, "RimShade", engine::render::kFootShadeMesh,
                          {size_m.x, -FootShadeReach(height_m), size_m.y}, {0, kFootShadeLift_m, 0},
                          ShadePaint());
}

}  // namespace game
