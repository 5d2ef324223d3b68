/*
 * Checks the flat mesh MakeBlobShadow builds from a size: its extent, the side its triangles face
 * and the alpha that fades from centre to edge, which needs a blended material to show.
 */
#include "engine/render/blob_shadow.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace engine::render {
namespace {

TEST(BlobShadow, APatchFacingUpDarkInsideAndFadedAtItsEdgeWithinItsSize) {
    BlobShadowDef def;
    def.size_m = {2.0f, 4.4f};
    const MeshData mesh = MakeBlobShadow(def);
    ASSERT_TRUE(mesh.IsConsistent());
    const Bounds box = ComputeBounds(mesh);
    EXPECT_NEAR(box.Size().x, 2.0f, 0.01f);
    EXPECT_NEAR(box.Size().z, 4.4f, 0.01f);
    EXPECT_FLOAT_EQ(box.Size().y, 0.0f);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[t]];
        const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
        // The cross product follows the winding: corners (0,0,0), (0,0,1), (1,0,0) give y = +1,
        // and swapping the last two gives -1.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << "triangle " << t / 3 << " faces up";
    }
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        const glm::vec3 p = mesh.positions[i];
        // Half of 2.0 by 4.4 is 1.0 by 2.2; the limits sit 0.001 inside to allow for rounding.
        const bool on_edge = std::abs(p.x) > 0.999f || std::abs(p.z) > 2.199f;
        if (on_edge) {
            EXPECT_FLOAT_EQ(mesh.colours[i].a, 0.0f) << "faded out at the edge";
        }
    }
    // Relies on the builder putting the centre vertex first.
    EXPECT_FLOAT_EQ(mesh.colours[0].a, 1.0f) << "dark at the centre";
    EXPECT_TRUE(BlobShadowMaterial().blended());
}

}  // namespace
}  // namespace engine::render
