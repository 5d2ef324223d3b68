#include "game/scenes/level_boundary.h"

#include "engine/physics/collider_components.h"
#include "engine/render/basic_meshes.h"
#include "game/scenes/scene_style.h"

namespace game {
namespace {

using engine::GameObject;
using engine::render::kBoxMesh;
using style::AddMesh;

constexpr float kGarageWall_m = 8.0f;  // above the top deck (7 m) plus a car's height

// One straight rim piece, `length` long along local z, its inner face on the edge.
void RimPiece(GameObject& rim, glm::vec3 centre, float length, bool alongX,
              const BoundaryLook& look) {
    GameObject& piece = rim.CreateChild("Boundary");
    piece.transform().localPosition = centre;
    piece.transform().localRotation = style::Yaw(alongX ? 90.0f : 0.0f);
    const glm::vec3 size{look.thickness_m, look.height_m, length};
    if (look.garage) {
        AddMesh(piece, "Wall", kBoxMesh, size, {0, size.y / 2, 0},
                style::Paint({0.68f, 0.67f, 0.64f}, style::kConcrete, {1, length / 4}), true);
    } else {
        AddMesh(piece, "Kerb", kBoxMesh, {size.x + 0.3f, 0.18f, length}, {0, 0.09f, 0},
                style::Paint({0.78f, 0.78f, 0.76f}, style::kConcrete, {1, length / 2}), true);
        AddMesh(piece, "Barrier", kBoxMesh, {size.x * 0.6f, size.y - 0.18f, length},
                {0, 0.18f + (size.y - 0.18f) / 2, 0},
                style::Paint({1, 1, 1}, style::kHazard, {1, length / 2}), true);
    }
    auto& collider = piece.AddComponent<engine::physics::BoxCollider>();
    collider.size = size;
    collider.center = {0, size.y / 2, 0};
}

}  // namespace

BoundaryLook BoundaryLookFor(LevelListKind list) {
    BoundaryLook look;
    if (list == LevelListKind::Multi) {
        look.garage = true;
        look.height_m = kGarageWall_m;
        look.thickness_m = 0.4f;
    }
    return look;
}

void BuildBoundary(GameObject& root, const GroundRecord& ground, const BoundaryLook& look) {
    if (ground.size.x <= 0 || ground.size.y <= 0) return;
    const glm::vec2 half = ground.size * 0.5f;
    const float out = look.thickness_m * 0.5f;
    // The x-facing pieces run the ground's full length plus both corners, so the rim is closed.
    const float acrossX = ground.size.x + 2 * look.thickness_m;
    const float alongZ = ground.size.y;
    const glm::vec2 c = ground.center;
    RimPiece(root, {c.x - half.x - out, 0, c.y}, alongZ, false, look);
    RimPiece(root, {c.x + half.x + out, 0, c.y}, alongZ, false, look);
    RimPiece(root, {c.x, 0, c.y - half.y - out}, acrossX, true, look);
    RimPiece(root, {c.x, 0, c.y + half.y + out}, acrossX, true, look);
}

}  // namespace game
