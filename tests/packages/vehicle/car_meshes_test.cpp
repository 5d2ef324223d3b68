/*
 * Builds the simple car meshes and checks them by their geometry rather than against stored data.
 * A shared helper tests winding and normals triangle by triangle, and the bounding boxes show
 * whether wheel, body, cabin and lamps have the right size and fit together. The last test goes
 * through a mesh library, where a mesh is asked for by path and size, and checks that the result
 * comes back at the size requested.
 */
#include "packages/vehicle/car_meshes.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace pkg::vehicle {
namespace {

using engine::render::Bounds;
using engine::render::ComputeBounds;

// Every triangle of a convex part must face away from its middle, or back-face culling eats it.
void ExpectOutwardFacing(const MeshData& mesh, const char* name) {
    // The middle of the bounding box serves as a point inside the part. That holds only for convex
    // shapes, so a hollow or concave mesh would fail here even if wound correctly.
    const glm::vec3 centre = ComputeBounds(mesh).Centre();
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.positions[mesh.indices[t]];
        const glm::vec3 face = glm::cross(mesh.positions[mesh.indices[t + 1]] - a,
                                          mesh.positions[mesh.indices[t + 2]] - a);
        // A sliver's cross product is almost zero and has no dependable direction, so it is passed
        // over.
        if (glm::length(face) < 1e-7f) continue;
        const glm::vec3 middle =
            (a + mesh.positions[mesh.indices[t + 1]] + mesh.positions[mesh.indices[t + 2]]) / 3.0f;
        ASSERT_GT(glm::dot(face, middle - centre), 0.0f)
            << name << " triangle " << t / 3 << " faces inwards";
        ASSERT_GT(glm::dot(face, mesh.normals[mesh.indices[t]]), 0.0f)
            << name << " triangle " << t / 3 << " normal";
    }
}

TEST(CarMeshes, PartsAreConsistentOutwardFacingAndSized) {
    const struct {
        const char* name;
        MeshData mesh;
        glm::vec3 size;
    } parts[] = {
        {"wheel", MakeWheel(0.33f, 0.24f), {0.26f, 0.66f, 0.66f}},
        {"car body", MakeCarBody(), {1.8f, 0.62f, 4.2f}},
    };
    for (const auto& part : parts) {
        ASSERT_TRUE(part.mesh.IsConsistent()) << part.name;
        // Sizes are width, height and length. A wheel of radius 0.33 must be 0.66 high and long,
        // give or take 2 cm.
        const glm::vec3 size = ComputeBounds(part.mesh).Size();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(size[i], part.size[i], 0.02f) << part.name << " axis " << i;
        ExpectOutwardFacing(part.mesh, part.name);
    }
}

TEST(CarMeshes, CarPartsLineUp) {
    const CarShapeDef car;
    const Bounds body = ComputeBounds(MakeCarBody(car));
    const Bounds cabin = ComputeBounds(MakeCarCabin(car));
    EXPECT_NEAR(body.min.y, car.ground_clearance, 1e-5f);
    EXPECT_LT(cabin.min.y, body.max.y) << "the cabin sits on the body without a gap";
    EXPECT_GT(cabin.max.y, body.max.y + 0.3f);
    const auto wheels = CarWheelCentres(car);
    EXPECT_GT(wheels[0].z, 0.0f) << "front wheels are at +Z";
    EXPECT_GT(wheels[0].x, 0.0f) << "left is +X when forward is +Z";
    EXPECT_FLOAT_EQ(wheels[0].y, car.wheel_radius) << "wheels touch the ground";
    const Bounds head = ComputeBounds(MakeCarLights(car, true));
    const Bounds tail = ComputeBounds(MakeCarLights(car, false));
    EXPECT_GT(head.min.z, body.max.z - 0.02f);
    EXPECT_LT(tail.max.z, body.min.z + 0.02f);
}

TEST(CarMeshes, RegisteredPathsAreBuiltForTheRenderersSize) {
    engine::render::MeshLibrary library;
    RegisterCarMeshes(library);
    // Body: width x unused x length; wheel: width x diameter x diameter.
    const auto body = library.Find(kHatchBodyMesh, {2.0f, 0.0f, 5.0f});
    const auto wheel = library.Find(kWheelMesh, {0.3f, 0.8f, 0.8f});
    // A failed lookup ends the test here, before the pointers are dereferenced below.
    ASSERT_TRUE(body && wheel && library.Find(kHatchCabinMesh, {2.0f, 0.0f, 5.0f}));
    ASSERT_EQ(body->submeshes.size(), 1u);
    EXPECT_NEAR(ComputeBounds(body->submeshes[0].data).Size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(ComputeBounds(body->submeshes[0].data).Size().z, 5.0f, 1e-4f);
    EXPECT_NEAR(ComputeBounds(wheel->submeshes[0].data).Size().y, 0.8f, 1e-4f);
}

}  // namespace
}  // namespace pkg::vehicle
