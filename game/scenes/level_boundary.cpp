#include "game/scenes/level_boundary.h"

#include <cmath>

#include "engine/physics/collider_components.h"
#include "engine/render/basic_meshes.h"
#include "game/scenes/foot_shade.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/scenery_assets.h"

namespace game {
namespace {

using engine::GameObject;
using engine::render::kBoxMesh;
using style::AddMesh;

constexpr float kGarageWall_m = 8.0f;  // above the top deck (7 m) plus a car's height
constexpr float kKerb_m = 0.16f;
constexpr float kFenceBay_m = 2.5f;  // post to post

void Hedge(GameObject& piece, glm::vec3 size, float length) {
    AddMesh(piece, "Kerb", kBoxMesh, {size.x + 0.3f, kKerb_m, length}, {0, kKerb_m / 2, 0},
            style::Paint({0.78f, 0.78f, 0.76f}, style::kConcrete, {1, length / 2}), true);
    // Clipped sides and a narrower, lighter top read as a trimmed hedge, not a green wall.
    const float body = size.y + 0.1f - kKerb_m;
    AddMesh(piece, "Hedge", kBoxMesh, {size.x, body, length}, {0, kKerb_m + body / 2, 0},
            style::Paint({0.55f, 0.75f, 0.5f}, scenery::kLeaves, {length / 2, body / 2}), true);
    AddMesh(piece, "HedgeTop", kBoxMesh, {size.x * 0.8f, 0.14f, length - 0.1f},
            {0, kKerb_m + body + 0.05f, 0},
            style::Paint({0.7f, 0.9f, 0.6f}, scenery::kLeaves, {length / 2, 0.2f}), true);
}

// Chain-link on steel posts: the wire is one blended panel a side (seen through, so the field and
// trees beyond show), the posts and the top rail solid. A few quads, not a bar per wire.
void Fence(GameObject& piece, glm::vec3 size, float length) {
    AddMesh(piece, "Kerb", kBoxMesh, {size.x + 0.3f, kKerb_m, length}, {0, kKerb_m / 2, 0},
            style::Paint({0.74f, 0.74f, 0.72f}, style::kConcrete, {1, length / 2}), true);
    const float mesh = size.y + 0.4f - kKerb_m;
    auto wire =
        style::Paint({1, 1, 1}, scenery::kChainLink,
                     {length / scenery::kChainLinkTile_m, mesh / scenery::kChainLinkTile_m});
    wire->transparent = true;
    wire->specular = 0.35f;
    AddMesh(piece, "Wire", kBoxMesh, {0.02f, mesh, length}, {0, kKerb_m + mesh / 2, 0}, wire);
    const auto steel = style::Paint({0.5f, 0.53f, 0.56f});
    steel->specular = 0.4f;
    const auto posts = static_cast<int>(std::ceil(length / kFenceBay_m));
    for (int i = 0; i <= posts; ++i) {
        const float z = -length / 2 + length * static_cast<float>(i) / static_cast<float>(posts);
        AddMesh(piece, "Post", kBoxMesh, {0.08f, mesh + 0.08f, 0.08f},
                {0, kKerb_m + (mesh + 0.08f) / 2, z}, steel, true);
    }
    AddMesh(piece, "Rail", kBoxMesh, {0.06f, 0.06f, length}, {0, kKerb_m + mesh, 0}, steel, true);
}

void Wall(GameObject& piece, glm::vec3 size, float length) {
    AddMesh(piece, "Wall", kBoxMesh, size, {0, size.y / 2, 0},
            style::Paint({0.68f, 0.67f, 0.64f}, style::kConcrete, {length / 4, size.y / 4}), true);
}

// One straight rim piece, `length` long along local z, its inner face on the edge.
void RimPiece(GameObject& rim, glm::vec3 centre, float length, bool alongX,
              const BoundaryLook& look) {
    GameObject& piece = rim.CreateChild("Boundary");
    piece.transform().localPosition = centre;
    piece.transform().localRotation = style::Yaw(alongX ? 90.0f : 0.0f);
    const glm::vec3 size{look.thickness_m, look.height_m, length};
    switch (look.edge) {
        case EdgeKind::Hedge:
            Hedge(piece, size, length);
            break;
        case EdgeKind::Fence:
            Fence(piece, size, length);
            break;
        case EdgeKind::Wall:
            Wall(piece, size, length);
            break;
    }
    auto& collider = piece.AddComponent<engine::physics::BoxCollider>();
    collider.size = size;
    collider.center = {0, size.y / 2, 0};
}

}  // namespace

BoundaryLook BoundaryLookFor(LevelListKind list) {
    BoundaryLook look;
    if (list == LevelListKind::Multi) {
        look.edge = EdgeKind::Wall;
        look.height_m = kGarageWall_m;
        look.thickness_m = 0.4f;
    } else if (list == LevelListKind::Tricky) {
        look.edge = EdgeKind::Fence;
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
    GameObject& shade = root.CreateChild("Rim");
    shade.transform().localPosition = {c.x, 0, c.y};
    AddRimShade(shade, ground.size, look.height_m);
}

}  // namespace game
