/*
 * Builds a simple car from a few dimensions: a side profile stretched across the width for body
 * and cabin, cylinders and discs for the wheels, and quads for the lights. The pieces are made in
 * one car space, so they fit together without further placing, except the wheel, which is centred
 * on its own axle. RegisterCarMeshes ties the body, cabin and wheel builders to mesh paths and
 * derives their dimensions from the requested size.
 */
#include "packages/vehicle/car_meshes.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_builders.h"

namespace pkg::vehicle {

using engine::render::AppendMesh;
using engine::render::MakeCylinder;
using engine::render::MakeQuad;
using engine::render::MeshData;
using engine::render::PaintMesh;

// With the default shape the profile runs from z = -2.1 to 2.1 and from y = 0.22 to 0.84. The
// fixed chamfers are in metres and do not scale, so a very short or low body would make the
// outline cross itself.
MeshData MakeCarBody(const CarShapeDef& def) {
    const float c = def.ground_clearance;
    const float top = c + def.body_height;
    const float l = def.length * 0.5f;
    // Side profile (z, y), going round from the rear bumper's foot.
    return engine::render::MakeSideProfilePrism(
                                {{-l, c + 0.12f},
                                 {-l + 0.18f, c},
                                 {l - 0.22f, c},
                                 {l, c + 0.14f},
                                 {l, c + def.body_height * 0.7f},
                                 {l - 0.5f, top},
                                 {-l + 0.3f, top},
                                 {-l, top - 0.1f}},
                                def.width);
}

// The base sits 2 cm inside the body so that no gap shows at the seam; the roof adds those 2 cm
// back. By default the base is at 0.82 and the roof at 1.34.
MeshData MakeCarCabin(const CarShapeDef& def) {
    const float base = def.ground_clearance + def.body_height - 0.02f;
    const float roof = base + 0.02f + def.cabin_height;
    const float back = def.cabin_offset - def.cabin_length * 0.5f;
    const float front = def.cabin_offset + def.cabin_length * 0.5f;
    MeshData mesh = engine::render::MakeSideProfilePrism({{back, base}, {front, base}, {front - 0.6f, roof}, {back + 0.35f, roof}},
                                def.width * 0.84f);
    // Roof faces keep the paint, every other face is glass.
    mesh.colours.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        // The default windscreen rises 0.52 over a run of 0.6, so its normal has y of about 0.76
        // and it stays glass; only nearly level faces pointing up pass 0.95.
        const bool roof_face = mesh.normals[i].y > 0.95f;
        mesh.colours[i] = roof_face ? glm::vec4(1.0f) : glm::vec4(0.13f, 0.15f, 0.19f, 1.0f);
    }
    return mesh;
}

MeshData MakeWheel(float radius, float width, int segments) {
    // Tyre and hub are both built around Y and turned together at the end, so their offsets along
    // the axle still agree.
    const glm::mat4 axle_along_x = glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {0.0f, 0.0f, 1.0f});
    MeshData tyre = MakeCylinder(radius, width, segments);
    PaintMesh(tyre, {0.07f, 0.07f, 0.08f, 1.0f});
    // The hub is two discs just proud of the tyre's sides: a hub cylinder's sides would hide inside the tyre.
    MeshData hub = engine::render::MakeDisc(radius * 0.58f, -(width * 0.5f + 0.01f), false, segments);
    AppendMesh(hub, engine::render::MakeDisc(radius * 0.58f, width * 0.5f + 0.01f, true, segments));
    PaintMesh(hub, {0.72f, 0.73f, 0.76f, 1.0f});
    MeshData wheel;
    AppendMesh(wheel, tyre, axle_along_x);
    AppendMesh(wheel, hub, axle_along_x);
    return wheel;
}

MeshData MakeCarLights(const CarShapeDef& def, bool front) {
    const glm::vec2 size = front ? glm::vec2(0.36f, 0.14f) : glm::vec2(0.32f, 0.12f);
    const float y = def.ground_clearance + def.body_height * (front ? 0.5f : 0.62f);
    // The quads stand 1 cm off the body's end faces to avoid flickering against them. By default
    // the front pair is at z = 2.11, y = 0.53.
    const float z = (def.length * 0.5f + 0.01f) * (front ? 1.0f : -1.0f);
    const float x = def.width * 0.5f - 0.28f;
    const MeshData quad = MakeQuad(size);
    // The rear quads are turned half round instead of mirrored, which keeps their winding and
    // makes them face backwards.
    const glm::mat4 facing = front ? glm::mat4(1.0f)
                                   : glm::rotate(glm::mat4(1.0f), glm::pi<float>(), {0.0f, 1.0f, 0.0f});
    MeshData lights;
    for (float side : {-1.0f, 1.0f}) {
        AppendMesh(lights, quad, glm::translate(glm::mat4(1.0f), {x * side, y, z}) * facing);
    }
    return lights;
}

std::array<glm::vec3, 4> CarWheelCentres(const CarShapeDef& def) {
    const float x = def.track * 0.5f;
    const float z = def.wheel_base * 0.5f;
    // A centre one radius above the ground puts the bottom of the tyre at y = 0.
    const float y = def.wheel_radius;
    // Left is +X because forward is +Z and up is +Y.
    return {glm::vec3(x, y, z), glm::vec3(-x, y, z), glm::vec3(x, y, -z), glm::vec3(-x, y, -z)};
}

void RegisterCarMeshes(engine::render::MeshLibrary& library) {
    // 12 sides read as round at game distances; software drawing shades every vertex.
    constexpr int kWheelSegments = 12;
    // Only x and z of the size are used; heights, cabin length and the rest keep the CarShapeDef
    // defaults. A wider or longer car therefore gets no taller.
    auto shape = [](glm::vec3 size) {
        CarShapeDef def;
        def.length = size.z;
        def.width = size.x;
        return def;
    };
    library.Register(kHatchBodyMesh, [shape](glm::vec3 s) { return MakeCarBody(shape(s)); });
    library.Register(kHatchCabinMesh, [shape](glm::vec3 s) { return MakeCarCabin(shape(s)); });
    library.Register(kWheelMesh, [](glm::vec3 s) { return MakeWheel(s.y * 0.5f, s.x, kWheelSegments); });
}

}  // namespace pkg::vehicle
