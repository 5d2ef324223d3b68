// The ground darkens along the foot of what stands on it: in real levels every wall, kerb,
// building, pillar and planter, and every piece of the rim, carries a flat shade round its whole
// footprint, lying just over its base and blended; the shade's mesh is whole at the footprint's
// edge, gone at its reach and leaves the footprint itself alone.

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
    const engine::render::MeshData shade = engine::render::MakeFootShade(4.0f, 0.3f, 0.6f);
    EXPECT_EQ(shade.indices.size(), 8u * 3u) << "eight triangles, whatever the footprint";
    for (std::size_t i = 0; i < shade.positions.size(); ++i) {
        const glm::vec3 p = shade.positions[i];
        const bool onEdge =
            std::abs(std::abs(p.x) - 2.0f) < 1e-4f && std::abs(std::abs(p.z) - 0.15f) < 1e-4f;
        const bool atReach =
            std::abs(std::abs(p.x) - 2.6f) < 1e-4f && std::abs(std::abs(p.z) - 0.75f) < 1e-4f;
        EXPECT_TRUE(onEdge || atReach) << "corner " << i;
        EXPECT_FLOAT_EQ(shade.colours[i].a, onEdge ? 1.0f : 0.0f);
        EXPECT_EQ(p.y, 0.0f);
    }
    // No triangle covers the footprint's middle: its three corners all lie on one side's edge or
    // out.
    for (std::size_t t = 0; t < shade.indices.size(); t += 3) {
        glm::vec3 mid(0.0f);
        for (int k = 0; k < 3; ++k) mid += shade.positions[shade.indices[t + k]] / 3.0f;
        EXPECT_FALSE(std::abs(mid.x) < 2.0f && std::abs(mid.z) < 0.15f) << "triangle " << t / 3;
        const glm::vec3 a = shade.positions[shade.indices[t]],
                        b = shade.positions[shade.indices[t + 1]],
                        c = shade.positions[shade.indices[t + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "faces up";
    }
}

TEST(FootShade, EveryWallKerbBuildingAndRimPieceShadesTheGroundRoundIt) {
    const std::set<std::string> standing = {"wall",   "kerb",    "building",
                                            "pillar", "planter", "Boundary"};
    for (auto [list, index] : {std::pair{LevelListKind::Easy, 0},
                               {LevelListKind::Multi, 9},
                               {LevelListKind::Tricky, 3}}) {
        SCOPED_TRACE(std::string(ToString(list)) + " " + std::to_string(index));
        std::unique_ptr<engine::Engine> engine = testing::StartLevel({list, index});
        int shaded = 0;
        for (const auto* box : engine->FindObjectsOfType<engine::physics::BoxCollider>()) {
            const engine::GameObject& o = box->gameObject();
            if (!standing.count(o.name())) continue;
            ++shaded;
            SCOPED_TRACE(o.name());
            const engine::GameObject* shade = o.Find("FootShade");
            ASSERT_TRUE(shade);
            const auto* r = shade->GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(r);
            EXPECT_EQ(r->mesh, engine::render::kFootShadeMesh);
            EXPECT_GE(r->size.x, box->size.x - 1e-4f) << "round the whole footprint";
            EXPECT_GE(r->size.z, box->size.z - 1e-4f);
            EXPECT_GT(r->size.y, 0.2f) << "reaching out";
            const float lift = shade->transform().position().y - o.transform().position().y;
            EXPECT_GT(lift, 0.0f);
            EXPECT_LT(lift, 0.05f) << "on the ground at the foot";
            EXPECT_TRUE(r->sharedMaterial()->blended());
            EXPECT_FALSE(r->castShadows);
        }
        EXPECT_GE(shaded, 4) << "at least the rim's four pieces";
    }
}

}  // namespace
}  // namespace game
