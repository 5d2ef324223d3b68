/*
 * Builds shapes as triangle lists with positions, normals and uvs, leaving vertex colours empty.
 * Flat-faced shapes hand corners or outlines to the detail helpers, which work out normals and
 * winding from a rough outward direction. Cylinders and cones go through MakeLathe, which winds
 * its own sides and borrows discs for caps, while the sphere lays out its own grid. Each builder
 * starts from an empty mesh and returns it by value, so calls share no state.
 */
#include "engine/render/mesh_builders.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/mesh_shapes_internal.h"

namespace engine::render {
namespace {

// Ring of smooth side quads between two radii, plus flat caps where the radius is not zero.
MeshData MakeLathe(float r0, float r1, float y0, float y1, int segments) {
    MeshData mesh;
    // The side normal leans up by the narrowing per metre of height: radii 0.5 to 0 over 1 m give
    // 0.5, equal radii give 0 and a level normal. y0 and y1 must differ, as their gap is the
    // divisor.
    const float slope = (r0 - r1) / (y1 - y0);
    // One column more than there are segments: the last repeats the first's place but has u = 1,
    // so the texture doesn't run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec3 radial(std::cos(a), 0.0f, std::sin(a));
        const glm::vec3 n = glm::normalize(glm::vec3(radial.x, slope, radial.z));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        mesh.positions.push_back(radial * r0 + glm::vec3(0.0f, y0, 0.0f));
        mesh.positions.push_back(radial * r1 + glm::vec3(0.0f, y1, 0.0f));
        mesh.normals.insert(mesh.normals.end(), {n, n});
        mesh.uvs.insert(mesh.uvs.end(), {{u, 0.0f}, {u, 1.0f}});
    }
    for (int i = 0; i < segments; ++i) {
        const auto b = static_cast<std::uint32_t>(i * 2);
        // Seen from outside, going up then round towards increasing angle is clockwise about +Y.
        mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
    // Each disc brings its own vertices, so the rim stays a hard edge; a pointed end needs none.
    if (r0 > 0.0f) {
        detail::AddDisc(mesh, r0, y0, false, segments);
    }
    if (r1 > 0.0f) {
        detail::AddDisc(mesh, r1, y1, true, segments);
    }
    return mesh;
}

}  // namespace

MeshData MakeBox(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    MeshData mesh;
    // Corners 0..3 go round the -Z face and 4..7 sit opposite them at +Z in the same order.
    // AddQuad copies four per face, 24 vertices in all, so edges stay sharp.
    const glm::vec3 c[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                            {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    detail::AddQuad(mesh, c[0], c[1], c[2], c[3], {0, 0, -1});
    detail::AddQuad(mesh, c[5], c[4], c[7], c[6], {0, 0, 1});
    detail::AddQuad(mesh, c[4], c[0], c[3], c[7], {-1, 0, 0});
    detail::AddQuad(mesh, c[1], c[5], c[6], c[2], {1, 0, 0});
    detail::AddQuad(mesh, c[3], c[2], c[6], c[7], {0, 1, 0});
    detail::AddQuad(mesh, c[4], c[5], c[1], c[0], {0, -1, 0});
    return mesh;
}

MeshData MakeCylinder(float radius, float height, int segments) {
    return MakeLathe(radius, radius, -height * 0.5f, height * 0.5f, segments);
}

MeshData MakePlane(glm::vec2 size, glm::vec2 uv_repeat) {
    const glm::vec2 h = size * 0.5f;
    MeshData mesh;
    detail::AddQuad(mesh, {-h.x, 0.0f, -h.y}, {h.x, 0.0f, -h.y}, {h.x, 0.0f, h.y}, {-h.x, 0.0f, h.y},
                    {0.0f, 1.0f, 0.0f}, uv_repeat);
    return mesh;
}

MeshData MakeQuad(glm::vec2 size) {
    const glm::vec2 h = size * 0.5f;
    MeshData mesh;
    // Corners from the bottom-left as seen by a viewer in front, who has +X on the right.
    detail::AddQuad(mesh, {-h.x, -h.y, 0.0f}, {h.x, -h.y, 0.0f}, {h.x, h.y, 0.0f}, {-h.x, h.y, 0.0f},
                    {0.0f, 0.0f, 1.0f});
    return mesh;
}

MeshData MakeRamp(glm::vec3 size) {
    // h.y holds half the depth along Z, since the profile's points are (z, y).
    const glm::vec2 h(size.x * 0.5f, size.z * 0.5f);
    MeshData mesh;
    detail::AddSideProfilePrism(mesh, {{-h.y, 0.0f}, {h.y, 0.0f}, {h.y, size.y}}, size.x);
    return mesh;
}

MeshData MakeCone(float base_radius, float height, float top_radius, int segments) {
    return MakeLathe(base_radius, top_radius, 0.0f, height, segments);
}

MeshData MakeSphere(float radius, int segments, int rings) {
    MeshData mesh;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float polar = glm::pi<float>() * v;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float a = glm::two_pi<float>() * u;
            const glm::vec3 n(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
            mesh.positions.push_back(n * radius);
            mesh.normals.push_back(n);
            mesh.uvs.emplace_back(u, v);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    // The default 20 segments and 12 rings give 273 vertices and 480 triangles. In the first and
    // last band one triangle of each pair has two corners at the pole, so it covers practically no
    // area.
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s;
            const std::uint32_t b = a + row;
            // Going down a band and round towards increasing angle is counter-clockwise from outside.
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    return mesh;
}

MeshData MakeArrow(const ArrowDef& def) {
    // The defaults give tail -1, neck 0.2 and tip 1. Shaft and head are separate prisms because
    // the caps are fans that need a convex outline, which the whole arrow is not.
    const float tail = -def.length * 0.5f;
    const float neck = def.length * 0.5f - def.head_length;
    const float tip = def.length * 0.5f;
    const float s = def.shaft_width * 0.5f;
    const float w = def.head_width * 0.5f;
    MeshData mesh;
    detail::AddFlatPrism(mesh, {{-s, tail}, {s, tail}, {s, neck}, {-s, neck}}, 0.0f, def.thickness);
    detail::AddFlatPrism(mesh, {{-w, neck}, {w, neck}, {0.0f, tip}}, 0.0f, def.thickness);
    return mesh;
}

MeshData MakeSideProfilePrism(const std::vector<glm::vec2>& outline_zy, float width) {
    MeshData mesh;
    detail::AddSideProfilePrism(mesh, outline_zy, width);
    return mesh;
}

MeshData MakeDisc(float radius, float y, bool up, int segments) {
    MeshData mesh;
    detail::AddDisc(mesh, radius, y, up, segments);
    return mesh;
}

}  // namespace engine::render
