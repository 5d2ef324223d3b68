/*
 * Appends flat pieces to a mesh that may already hold others. Each piece offsets its indices by
 * the vertex count it found and brings its own vertices, so neighbouring pieces keep separate
 * normals and hard edges. Triangles, quads and caps take a rough outward direction, whose sign
 * against the computed normal decides the winding. The prisms combine these: two caps, then one
 * quad per outline edge.
 */
#include "engine/render/mesh_shapes_internal.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine::render::detail {
namespace {

void PushVertex(MeshData& mesh, glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.uvs.push_back(uv);
    // A mesh that already has colours needs one for each new vertex too, or its arrays would stop
    // matching; white leaves the material colour unchanged.
    if (!mesh.colours.empty()) {
        mesh.colours.push_back(glm::vec4(1.0f));
    }
}

// The mean of the corners, which lies inside a convex outline; the prisms measure from it to tell
// which way an edge faces. The outline must not be empty.
glm::vec2 Centroid(const std::vector<glm::vec2>& outline) {
    glm::vec2 sum(0.0f);
    for (glm::vec2 p : outline) {
        sum += p;
    }
    return sum / static_cast<float>(outline.size());
}

// Triangle fan over a convex polygon lying in a plane, its corners shared by the fan's triangles.
void AddConvexCap(MeshData& mesh, const std::vector<glm::vec3>& corners, glm::vec3 outward) {
    // The first three corners set the normal for the whole cap, so they must not lie in one line.
    glm::vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    const bool flip = glm::dot(n, outward) < 0.0f;
    n = glm::normalize(flip ? -n : n);
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(corners.size());
        PushVertex(mesh, corners[i], n, {u, i % 2 == 0 ? 0.0f : 1.0f});
    }
    for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
        mesh.indices.insert(mesh.indices.end(), {base, base + (flip ? i + 1 : i), base + (flip ? i : i + 1)});
    }
}

}  // namespace

void AddTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, outward) < 0.0f) {
        // Swapping two corners reverses the winding, and the normal must turn with it.
        std::swap(b, c);
        n = -n;
    }
    n = glm::normalize(n);
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    PushVertex(mesh, a, n, {0.0f, 0.0f});
    PushVertex(mesh, b, n, {1.0f, 0.0f});
    PushVertex(mesh, c, n, {0.5f, 1.0f});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
}

void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward,
             glm::vec2 uv_size) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const bool flip = glm::dot(n, outward) < 0.0f;
    n = glm::normalize(flip ? -n : n);
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    PushVertex(mesh, a, n, {0.0f, 0.0f});
    PushVertex(mesh, b, n, {uv_size.x, 0.0f});
    PushVertex(mesh, c, n, {uv_size.x, uv_size.y});
    PushVertex(mesh, d, n, {0.0f, uv_size.y});
    // Only the index order changes, so each corner keeps its uv whichever way the quad faces.
    if (flip) {
        mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    } else {
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void AddDisc(MeshData& mesh, float radius, float y, bool up, int segments) {
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const auto centre = static_cast<std::uint32_t>(mesh.positions.size());
    PushVertex(mesh, {0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    for (int i = 0; i < segments; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 c(std::cos(a), std::sin(a));
        PushVertex(mesh, {c.x * radius, y, c.y * radius}, n, c * 0.5f + 0.5f);
    }
    for (int i = 0; i < segments; ++i) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(i);
        // Wraps the last triangle back to the first rim vertex: with 20 segments the final pair is
        // 19 and 0. No repeated seam vertex is needed, because the uvs come from the position on
        // the disc.
        const auto b = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
        // Round towards increasing angle is clockwise seen from above.
        if (up) {
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        } else {
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
        }
    }
}

void AddSideProfilePrism(MeshData& mesh, const std::vector<glm::vec2>& outline_zy, float width) {
    const float h = width * 0.5f;
    const glm::vec2 centre = Centroid(outline_zy);
    std::vector<glm::vec3> left;
    std::vector<glm::vec3> right;
    for (glm::vec2 p : outline_zy) {
        left.emplace_back(h, p.y, p.x);
        right.emplace_back(-h, p.y, p.x);
    }
    AddConvexCap(mesh, left, {1.0f, 0.0f, 0.0f});
    AddConvexCap(mesh, right, {-1.0f, 0.0f, 0.0f});
    for (std::size_t i = 0; i < outline_zy.size(); ++i) {
        const std::size_t j = (i + 1) % outline_zy.size();
        // Centre to edge middle points outward for a convex outline. With (-1, 0), (1, 0), (1, 1)
        // the base's middle is (0, 0) and the centre about (0.33, 0.33), so y is -0.33 and the
        // base faces down.
        const glm::vec2 mid = (outline_zy[i] + outline_zy[j]) * 0.5f - centre;
        AddQuad(mesh, left[i], left[j], right[j], right[i], {0.0f, mid.y, mid.x});
    }
}

void AddFlatPrism(MeshData& mesh, const std::vector<glm::vec2>& outline_xz, float y0, float y1) {
    const glm::vec2 centre = Centroid(outline_xz);
    std::vector<glm::vec3> top;
    std::vector<glm::vec3> bottom;
    for (glm::vec2 p : outline_xz) {
        top.emplace_back(p.x, y1, p.y);
        bottom.emplace_back(p.x, y0, p.y);
    }
    AddConvexCap(mesh, top, {0.0f, 1.0f, 0.0f});
    AddConvexCap(mesh, bottom, {0.0f, -1.0f, 0.0f});
    for (std::size_t i = 0; i < outline_xz.size(); ++i) {
        const std::size_t j = (i + 1) % outline_xz.size();
        // The sides are upright, so the outward direction has no y part; mid holds (x, z).
        const glm::vec2 mid = (outline_xz[i] + outline_xz[j]) * 0.5f - centre;
        AddQuad(mesh, top[i], top[j], bottom[j], bottom[i], {mid.x, 0.0f, mid.y});
    }
}

}  // namespace engine::render::detail
