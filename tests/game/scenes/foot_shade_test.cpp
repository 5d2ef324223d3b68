// The ground darkens along the foot of what stands on it: outside the garage every wall, kerb,
// building, pillar and planter carries a flat shade round its whole footprint, lying just over its
// base and blended, and one shade runs along the inside of the level's rim; the shade's mesh is
// whole at the footprint's edge, gone at its reach and leaves the footprint itself alone (or,
// reaching inward, its middle).

#include "game/scenes/foot_shade.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/render_data.h"
#include "engine/physics/collider_components.h"
#include "engine/render/decal_meshes.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

TEST(FootShade, TheMeshFadesFromTheFootprintsEdgeToItsReach) {
    // The arguments are the footprint's width, its depth and the reach. Half of 4.0 by 0.3 puts
    // the edge corners at x = ±2.0, z = ±0.15, and the reach of 0.6 moves the outer ones to ±2.6,
    // ±0.75.
    const engine::render::MeshData shade = engine::render::MakeFootShade(4.0f, 0.3f, 0.6f);
    EXPECT_EQ(shade.indices.size(), 8u * 3u) << "eight triangles, whatever the footprint";
    for (std::size_t i = 0; i < shade.positions.size(); ++i) {
        const glm::vec3 p = shade.positions[i];
        // Absolute values fold the four quadrants into one, so a single comparison covers all four
        // corners of a ring.
        const bool onEdge =
            std::abs(std::abs(p.x) - 2.0f) < 1e-4f && std::abs(std::abs(p.z) - 0.15f) < 1e-4f;
        const bool atReach =
            std::abs(std::abs(p.x) - 2.6f) < 1e-4f && std::abs(std::abs(p.z) - 0.75f) < 1e-4f;
        EXPECT_TRUE(onEdge || atReach) << "corner " << i;
        // Only the corners carry alpha, 1 on the edge and 0 at the reach; interpolation across
        // each triangle makes the fade between them.
        EXPECT_FLOAT_EQ(shade.colours[i].a, onEdge ? 1.0f : 0.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
    // No triangle covers the footprint's middle: its three corners all lie on one side's edge or
    // out.
    for (std::size_t t = 0; t < shade.indices.size(); t += 3) {
        // The centroid may lie within the footprint's span on one axis but not on both. A triangle
        // (-2, 0.15), (2, 0.15), (2.6, 0.75) has its centroid near (0.87, 0.35), which passes on z
        // alone.
        glm::vec3 mid(0.0f);
        for (int k = 0; k < 3; ++k) mid += shade.positions[shade.indices[t + k]] / 3.0f;
        EXPECT_FALSE(std::abs(mid.x) < 2.0f && std::abs(mid.z) < 0.15f) << "triangle " << t / 3;
        const glm::vec3 a = shade.positions[shade.indices[t]],
                        b = shade.positions[shade.indices[t + 1]],
                        c = shade.positions[shade.indices[t + 2]];
        // The cross product points up only for one winding, and its length is twice the area, so a
        // triangle of no area fails here too.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "faces up";
    }
}

TEST(FootShade, AnInwardShadeFadesTowardTheMiddleAndLeavesItAlone) {
    // A negative reach puts the faded ring inside the footprint: 20 - 0.8 = 19.2 and 30 - 0.8 =
    // 29.2.
    const engine::render::MeshData shade = engine::render::MakeFootShade(40.0f, 60.0f, -0.8f);
    EXPECT_EQ(shade.indices.size(), 8u * 3u);
    for (std::size_t i = 0; i < shade.positions.size(); ++i) {
        const glm::vec3 p = shade.positions[i];
        const bool onEdge =
            std::abs(std::abs(p.x) - 20.0f) < 1e-3f && std::abs(std::abs(p.z) - 30.0f) < 1e-3f;
        const bool inside =
            std::abs(std::abs(p.x) - 19.2f) < 1e-3f && std::abs(std::abs(p.z) - 29.2f) < 1e-3f;
        EXPECT_TRUE(onEdge || inside) << "corner " << i;
        EXPECT_FLOAT_EQ(shade.colours[i].a, onEdge ? 1.0f : 0.0f);
    }
    for (std::size_t t = 0; t < shade.indices.size(); t += 3) {
        const glm::vec3 a = shade.positions[shade.indices[t]],
                        b = shade.positions[shade.indices[t + 1]],
                        c = shade.positions[shade.indices[t + 2]];
        const glm::vec3 mid = (a + b + c) / 3.0f;
        EXPECT_FALSE(std::abs(mid.x) < 19.2f && std::abs(mid.z) < 29.2f)
            << "the yard's middle is left alone";
        // With the faded ring inside the edge, the index order that faces up for an outward shade
        // would face down, so the winding is tested for this sign as well.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "faces up";
    }
}

TEST(FootShade, EveryWallKerbAndBuildingAndTheRimShadeTheGroundBesideThem) {
    const std::set<std::string> standing = {"wall", "kerb", "building", "pillar", "planter"};
    // The first element spells out std::pair to fix the list's type; the others can then be bare
    // braces.
    for (auto [list, index] : {std::pair{LevelListKind::Easy, 0},
                               {LevelListKind::Hard, 0},
                               {LevelListKind::Multi, 9},
                               {LevelListKind::Tricky, 0}}) {
        const bool garage = list == LevelListKind::Multi;  // only its rim is shaded
        SCOPED_TRACE(std::string(ToString(list)) + " " + std::to_string(index));
        std::unique_ptr<engine::Engine> engine = testing::StartLevel({list, index});
        // Counted before the garage branch, so a level where no box matches the names fails
        // instead of passing with nothing checked.
        int shaded = 0;
        for (const auto* box : engine->FindObjectsOfType<engine::physics::BoxCollider>()) {
            const engine::GameObject& o = box->gameObject();
            if (!standing.count(o.name())) continue;
            ++shaded;
            SCOPED_TRACE(o.name());
            const engine::GameObject* shade = o.Find("FootShade");
            if (garage) {
                EXPECT_FALSE(shade) << "the garage's walls and pillars go unshaded";
                // Skips only the checks on this object's shade; the rim below is still checked for
                // the garage.
                continue;
            }
            ASSERT_TRUE(shade);
            const auto* r = shade->GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mesh, engine::render::kFootShadeMesh);
            // The renderer's size holds the footprint in x and z and the reach in y, so y is not a
            // height to compare with the box's.
            EXPECT_GE(r->size.x, box->size.x - 1e-4f) << "round the whole footprint";
            EXPECT_GE(r->size.z, box->size.z - 1e-4f);
            EXPECT_GT(r->size.y, 0.2f) << "reaching out";
            const float lift = shade->transform().position().y - o.transform().position().y;
            // Strictly above zero, since a shade level with the ground would flicker against it.
            EXPECT_GT(lift, 0.0f);
            EXPECT_LT(lift, 0.05f) << "on the ground at the foot";
            // Without blending the corner alphas would not show as a fade.
            EXPECT_TRUE(r->sharedMaterial()->blended());
            EXPECT_FALSE(r->castShadows);
        }
        EXPECT_GT(shaded, 0);
        // The ground record is two-dimensional: its y is the world's z, in the size and the centre
        // alike.
        const GroundRecord& ground = testing::ShippedContent().Slot(list, index).plan->ground;
        const engine::GameObject* rim = nullptr;
        for (const auto* r : engine->FindObjectsOfType<engine::MeshRenderer>())
            if (r->gameObject().name() == "RimShade") rim = &r->gameObject();
        ASSERT_TRUE(rim) << "the ground along the inside of the rim";
        const auto* r = rim->GetComponent<engine::MeshRenderer>();
        EXPECT_FLOAT_EQ(r->size.x, ground.size.x) << "its outer edge on the rim's inner face";
        EXPECT_FLOAT_EQ(r->size.z, ground.size.y);
        // The sign carries the direction, as in the inward mesh above: a positive reach would
        // spread the shade outward past the rim.
        EXPECT_LT(r->size.y, -0.2f) << "reaching inward";
        EXPECT_NEAR(rim->transform().position().x, ground.center.x, 1e-4f);
        EXPECT_NEAR(rim->transform().position().z, ground.center.y, 1e-4f);
    }
}

}  // namespace
}  // namespace game
