#pragma once
// Looks shared by the scene builders: named textures, material and mesh helpers, and the child
// layout every point uses (child 0 holds the two markers).

#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/render_data.h"

namespace game::style {

// Texture names the renderer is given at start-up (scene_assets.h).
inline constexpr const char* kAsphalt = "asphalt";
inline constexpr const char* kGrass = "grass";
inline constexpr const char* kConcrete = "concrete";
inline constexpr const char* kDeckConcrete = "deck_concrete";  // garage decks and ramps
inline constexpr float kDeckTile_m = 16.0f;  // the deck picture's period: four slabs of 4 m
inline constexpr const char* kHazard = "hazard_stripes";
inline constexpr const char* kBayLines = "bay_lines";
inline constexpr const char* kRing = "ring";
inline constexpr const char* kSoftDisc = "soft_disc";

std::shared_ptr<engine::Material> Paint(glm::vec3 color, const std::string& texture = "", glm::vec2 tiling = {1, 1});
std::shared_ptr<engine::Material> Glow(glm::vec3 color, float alpha = 1.0f);

// A child drawing the mesh at path `mesh` made for `size` (MeshRenderer::size), at `localPosition`.
engine::GameObject& AddMesh(engine::GameObject& parent, const std::string& name,
                            const std::string& mesh, glm::vec3 size, glm::vec3 localPosition,
                            std::shared_ptr<engine::Material> material, bool castShadows = false);

// Yaw in degrees about +Y (0 faces +Z, 90 faces +X) as a rotation.
glm::quat Yaw(float headingDeg);

}  // namespace game::style
