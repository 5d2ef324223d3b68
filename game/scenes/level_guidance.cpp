#include "game/scenes/level_guidance.h"

#include <algorithm>

#include "engine/render/basic_meshes.h"
#include "game/gameplay/arrow_script.h"
#include "game/gameplay/bay_light.h"
#include "game/gameplay/ground_guide.h"
#include "game/gameplay/level_file_geometry.h"
#include "game/scenes/scene_style.h"

namespace game {
namespace {

using engine::GameObject;
using engine::render::kBoxMesh;
using engine::render::kCylinderMesh;
using engine::render::kPlaneMesh;
using style::AddMesh;

constexpr int kChevrons = 14;  // 35 m of way at 2.5 m spacing: past that the arrow still points

// A flat "V" pointing along +Z: two strips leaning 40 degrees in.
void Chevron(GameObject& guide, const std::shared_ptr<engine::Material>& paint) {
    GameObject& chevron = guide.CreateChild("Chevron");
    for (float side : {-1.0f, 1.0f}) {
        GameObject& strip = AddMesh(chevron, side < 0 ? "Left" : "Right", kPlaneMesh,
                                    {0.28f, 0, 1.1f}, {side * 0.36f, 0, 0}, paint);
        strip.transform().localRotation = style::Yaw(-side * 40.0f);  // the fronts lean together
    }
    chevron.SetActive(false);
}

void Outline(GameObject& point, glm::vec2 bay, const std::shared_ptr<engine::Material>& paint) {
    GameObject& outline = point.CreateChild("Outline");
    const float w = 0.14f;
    const float y = 0.035f;  // over the painted lines
    AddMesh(outline, "Left", kPlaneMesh, {w, 0, bay.y + w}, {-bay.x / 2, y, 0}, paint);
    AddMesh(outline, "Right", kPlaneMesh, {w, 0, bay.y + w}, {bay.x / 2, y, 0}, paint);
    AddMesh(outline, "Front", kPlaneMesh, {bay.x + w, 0, w}, {0, y, bay.y / 2}, paint);
    AddMesh(outline, "Back", kPlaneMesh, {bay.x + w, 0, w}, {0, y, -bay.y / 2}, paint);
}

// A blue board with a white "P" standing proud on each face, laid out unmirrored for that face.
// The board's middle stands this high over the bay, or lower to keep this much under a ceiling;
// either way its bottom stays above a car's roof. Seen from the chase camera, whose eye is about
// 3 m up, the board sits below the eye line, so it doesn't cover the shop's sign or a garage sign
// beyond the bay, which hang at about the eye's height.
constexpr float kMarkerHeight_m = 2.5f;
constexpr float kMarkerScale = 0.75f;  // of the board's 1.2 m build size
constexpr float kMarkerHalf_m = 0.6f * kMarkerScale;
constexpr float kMarkerCeilingGap_m = 0.15f;

void ParkMarker(GameObject& point, float headroom_m) {
    GameObject& marker = point.CreateChild("ParkMarker");
    const float underCeiling = headroom_m - kMarkerHalf_m - kMarkerCeilingGap_m;
    marker.transform().localPosition = {0, std::min(kMarkerHeight_m, underCeiling), 0};
    marker.transform().localScale = glm::vec3(kMarkerScale);
    const auto blue = style::Glow({0.1f, 0.35f, 0.9f});
    const auto white = style::Glow({1, 1, 1});
    AddMesh(marker, "Board", kBoxMesh, {2 * kMarkerHalf_m, 2 * kMarkerHalf_m, 0.06f}, {0, 0, 0},
            blue);
    AddMesh(marker, "Stem", kCylinderMesh, {0.06f, 0.6f, 0.06f}, {0, -0.9f, 0},
            style::Glow({0.8f, 0.8f, 0.85f}, 0.6f));
    for (float face : {1.0f, -1.0f}) {
        const float z = face * 0.045f;
        // A viewer on the +Z side looks toward -Z and has +X on their right (the view is
        // right-handed): on that face the bowl goes toward +X, on the other toward -X.
        const float x = -0.2f * face;
        AddMesh(marker, "Stroke", kBoxMesh, {0.16f, 0.8f, 0.03f}, {x, 0, z}, white);
        AddMesh(marker, "Top", kBoxMesh, {0.42f, 0.14f, 0.03f}, {x + face * 0.17f, 0.33f, z},
                white);
        AddMesh(marker, "Middle", kBoxMesh, {0.42f, 0.14f, 0.03f}, {x + face * 0.17f, 0.0f, z},
                white);
        AddMesh(marker, "Bowl", kBoxMesh, {0.14f, 0.47f, 0.03f}, {x + face * 0.38f, 0.165f, z},
                white);
    }
}

}  // namespace

void BuildGroundGuide(GameObject& root, GameObject& car, const LevelPlan& level) {
    GameObject* arrow = car.Find("Arrow");
    if (!arrow || !arrow->GetComponent<ArrowScript>()) return;
    GameObject& guide = root.CreateChild("GroundGuide");
    auto& script = guide.AddComponent<GroundGuide>();
    script.car = &car;
    script.arrow = arrow;
    // The guide keeps its own copy of what a car drives on, not the whole level.
    LevelPlan surfaces;
    for (const ObstacleRecord& o : level.obstacles)
        if (o.kind == ObstacleKind::Floor || o.kind == ObstacleKind::Ramp)
            surfaces.obstacles.push_back(o);
    script.surfaceHeight = [surfaces = std::move(surfaces)](glm::vec2 xz, float near_y) {
        return SurfaceHeight(surfaces, xz, near_y);
    };
    const auto paint = style::Glow({0.15f, 0.95f, 0.4f}, 0.75f);
    for (int i = 0; i < kChevrons; ++i) Chevron(guide, paint);
}

void BuildBayGuidance(GameObject& point, const PointRecord& spot, const LevelPlan& level,
                      GameObject& car) {
    auto& light = point.AddComponent<BayLight>();
    light.car = &car;
    light.bay.size_m = spot.bay_size;
    light.bay.tolerance_m = level.bay_tolerance_m;
    light.outline = style::Glow({1, 1, 1}, 0.35f);
    Outline(point, spot.bay_size, light.outline);
    ParkMarker(point, HeadroomAbove(level, {spot.position.x, spot.position.z}, spot.position.y));
}

}  // namespace game
