/*
 * Builds meshes and checks their geometry straight from positions, indices, normals, uvs and
 * colours. ExpectOutwardFacing is the shared winding check: the convex shapes reach it after their
 * size is compared, and a mirrored box goes through it to show that appending keeps faces outward.
 * Area does the like for clipping, where the two halves of a slab must add up to the whole.
 */
#include "engine/render/mesh_builders.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

// One row of the shape table. The maker is a function, so the mesh is built inside the loop, and
// expected_size holds full extents: a cylinder of radius 0.5 and height 3 is listed as 1 x 3 x 1.
struct Shape {
    std::string name;
    std::function<MeshData()> make;
    glm::vec3 expected_size;
};

// Every triangle of a convex shape must face away from its middle, or back-face culling eats it;
// its stored normals must agree with its winding, or lighting comes out inside-out.
void ExpectOutwardFacing(const MeshData& mesh, const std::string& name) {
    const glm::vec3 centre = ComputeBounds(mesh).Centre();
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[t]];
        const glm::vec3 b = mesh.positions[mesh.indices[t + 1]];
        const glm::vec3 c = mesh.positions[mesh.indices[t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the triangle's area, so the cut-off below skips areas under 5e-8.
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) {
            continue;  // the sphere's poles have degenerate slivers
        }
        const glm::vec3 middle = (a + b + c) / 3.0f;
        // A failed ASSERT returns from this helper alone, so the first bad triangle ends this mesh
        // and the caller's loop goes on to the next shape.
        ASSERT_GT(glm::dot(face, middle - centre), 0.0f) << name << " triangle " << t / 3 << " faces inwards";
        ASSERT_GT(glm::dot(face, mesh.normals[mesh.indices[t]]), 0.0f) << name << " triangle " << t / 3 << " normal";
    }
}

TEST(MeshBuilders, ConvexShapesAreConsistentOutwardFacingAndSized) {
    const Shape shapes[] = {
        {"box", [] { return MakeBox({2.0f, 1.0f, 4.0f}); }, {2.0f, 1.0f, 4.0f}},
        {"cylinder", [] { return MakeCylinder(0.5f, 3.0f); }, {1.0f, 3.0f, 1.0f}},
        {"cone", [] { return MakeCone(0.2f, 0.7f, 0.03f); }, {0.4f, 0.7f, 0.4f}},
        {"sharp cone", [] { return MakeCone(1.0f, 2.0f); }, {2.0f, 2.0f, 2.0f}},
        {"ramp", [] { return MakeRamp({3.0f, 1.0f, 5.0f}); }, {3.0f, 1.0f, 5.0f}},
        {"sphere", [] { return MakeSphere(0.5f); }, {1.0f, 1.0f, 1.0f}},
        {"profile prism", [] { return MakeSideProfilePrism({{-1, 0}, {1, 0}, {0.5f, 1}, {-0.5f, 1}}, 2.0f); },
         {2.0f, 1.0f, 2.0f}},
    };
    for (const Shape& shape : shapes) {
        const MeshData mesh = shape.make();
        ASSERT_TRUE(mesh.IsConsistent()) << shape.name;
        ASSERT_GT(mesh.TriangleCount(), 0u) << shape.name;
        const glm::vec3 size = ComputeBounds(mesh).Size();
        // The tolerance leaves room for round shapes made of flat sides, whose vertices need not
        // land on the full diameter.
        EXPECT_NEAR(size.x, shape.expected_size.x, 0.02f) << shape.name;
        EXPECT_NEAR(size.y, shape.expected_size.y, 0.02f) << shape.name;
        EXPECT_NEAR(size.z, shape.expected_size.z, 0.02f) << shape.name;
        ExpectOutwardFacing(mesh, shape.name);
    }
}

TEST(MeshBuilders, FlatPiecesFaceTheirDocumentedWay) {
    const MeshData plane = MakePlane({4.0f, 2.0f}, {4.0f, 2.0f});
    const MeshData quad = MakeQuad({1.0f, 0.5f});
    ASSERT_TRUE(plane.IsConsistent() && quad.IsConsistent());
    // One triangle speaks for a flat mesh. The result has unit length, so 1 in a component means
    // facing straight along that axis.
    const auto facing = [](const MeshData& m) {
        const glm::vec3 a = m.positions[m.indices[0]];
        return glm::normalize(glm::cross(m.positions[m.indices[1]] - a, m.positions[m.indices[2]] - a));
    };
    EXPECT_NEAR(facing(plane).y, 1.0f, 1e-5f);
    EXPECT_NEAR(facing(quad).z, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ComputeBounds(MakeArrow()).Size().z, ArrowDef{}.length);
    // The texture repeats as asked.
    float max_u = 0.0f;
    for (glm::vec2 uv : plane.uvs) {
        max_u = std::max(max_u, uv.x);
    }
    EXPECT_FLOAT_EQ(max_u, 4.0f);
}

TEST(MeshData, AppendKeepsColoursAndWindingUnderMirroring) {
    MeshData painted = MakeBox(glm::vec3(1.0f));
    PaintMesh(painted, {1.0f, 0.0f, 0.0f, 1.0f});
    MeshData merged = MakeBox(glm::vec3(1.0f));
    // Scaling X by -1 mirrors the box, which turns its triangles inside-out unless the append
    // swaps their winding back. The painted box goes in second, so the front colour belongs to the
    // plain one and the back colour to the red.
    AppendMesh(merged, painted, glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}));
    ASSERT_TRUE(merged.IsConsistent());
    EXPECT_EQ(merged.colours.front(), glm::vec4(1.0f)) << "the uncoloured part counts as white";
    EXPECT_EQ(merged.colours.back(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    MeshData mirrored;
    AppendMesh(mirrored, MakeBox(glm::vec3(1.0f)), glm::scale(glm::mat4(1.0f), {-1.0f, 1.0f, 1.0f}));
    ExpectOutwardFacing(mirrored, "mirrored box");
}

float Area(const MeshData& m) {
    float area = 0.0f;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec3 a = m.positions[m.indices[t]];
        area += 0.5f * glm::length(glm::cross(m.positions[m.indices[t + 1]] - a, m.positions[m.indices[t + 2]] - a));
    }
    return area;
}

TEST(MeshData, ColumnsCutAMeshIntoPiecesThatJoinExactly) {
    // A turned slab, so its faces cross the columns' sides at odd places.
    MeshData slab;
    AppendMesh(slab, MakeBox({30.0f, 0.3f, 20.0f}),
               glm::rotate(glm::translate(glm::mat4(1.0f), {1.0f, 3.0f, 2.0f}), 0.4f, {0.0f, 1.0f, 0.0f}));
    const float cut = 4.0f;
    // The outer limits lie far beyond the slab, so x = 4 is the one plane that cuts it.
    MeshData left = ClipToColumn(slab, {-100.0f, -100.0f}, {cut, 100.0f});
    MeshData right = ClipToColumn(slab, {cut, -100.0f}, {100.0f, 100.0f});
    ASSERT_TRUE(left.IsConsistent() && right.IsConsistent());
    // The slab's area is 1230, so the allowance is about 0.12. Faces closing the cut would add far
    // more, so the pieces stay open there.
    EXPECT_NEAR(Area(left) + Area(right), Area(slab), Area(slab) * 1e-4f) << "nothing lost or doubled";
    for (const glm::vec3& p : left.positions) EXPECT_LE(p.x, cut);
    for (const glm::vec3& p : right.positions) EXPECT_GE(p.x, cut);
    // The cut's vertices are the same floats on both sides: no cracks for the background to show through.
    auto on_cut = [&](const MeshData& m) {
        // A set, because one cut point can occur in several triangles and the two sides may list
        // them in different orders.
        std::set<std::tuple<float, float, float>> out;
        for (const glm::vec3& p : m.positions)
            if (p.x == cut) out.insert({p.x, p.y, p.z});
        return out;
    };
    // Two empty sets would be equal too, so this gives the next check its meaning.
    EXPECT_FALSE(on_cut(left).empty());
    EXPECT_EQ(on_cut(left), on_cut(right));
    // Attributes are interpolated, not copied: the top face's texture runs on across the cut.
    for (std::size_t i = 0; i < left.positions.size(); ++i) {
        EXPECT_NEAR(glm::length(left.normals[i]), 1.0f, 1e-5f);
        EXPECT_GE(left.uvs[i].x, -1e-5f);
        EXPECT_LE(left.uvs[i].x, 1.0f + 1e-5f);
    }
    EXPECT_TRUE(ClipToColumn(slab, {200.0f, 0.0f}, {210.0f, 10.0f}).indices.empty());
}

}  // namespace
}  // namespace engine::render
