/*
 * Checks that BakeFootOcclusion darkens the lower part of a tall mesh through its vertex colours
 * and adds none to a flat one.
 */
#include "engine/render/baked_occlusion.h"

#include <gtest/gtest.h>

#include "engine/render/mesh_builders.h"

namespace engine::render {
namespace {

TEST(BakedOcclusion, AWallDarkensTowardsItsFootAndFlatThingsStayAsTheyAre) {
    MeshData wall = MakeBox({4.0f, 3.0f, 0.3f});
    PaintMesh(wall, {0.5f, 1.0f, 1.0f, 0.8f});
    BakeFootOcclusion(wall);
    ASSERT_EQ(wall.colours.size(), wall.VertexCount());
    for (std::size_t i = 0; i < wall.VertexCount(); ++i) {
        const bool side = std::abs(wall.normals[i].y) < 0.1f;
        // The box is 3 m tall around its origin, so its foot lies at -1.5, just past this limit.
        const bool foot = wall.positions[i].y < -1.4f;
        const glm::vec4 c = wall.colours[i];
        EXPECT_FLOAT_EQ(c.a, 0.8f) << "alpha is no light";
        // The paint has half as much red as green, so doubled red equals green only while both are
        // scaled alike: 0.275 and 0.55 at the foot.
        EXPECT_NEAR(c.r * 2.0f, c.g, 1e-5f) << "the paint's hue is kept";
        if (side && foot) {
            EXPECT_NEAR(c.g, 0.55f, 0.01f) << "darkest at the ground";
        } else if (side) {
            EXPECT_GT(c.g, 0.95f) << "3 m up the sky sees it all";
        }
    }

    MeshData slab = MakeBox({10.0f, 0.3f, 10.0f});
    BakeFootOcclusion(slab);
    EXPECT_TRUE(slab.colours.empty()) << "too flat: unchanged";
}

}  // namespace
}  // namespace engine::render
