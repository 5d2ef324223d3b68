#include "engine/render/blob_shadow.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::render {
namespace {

// A point of a rounded rectangle's outline (superellipse) with half sides `half`, at angle `a`.
glm::vec2 OutlinePoint(glm::vec2 half, float a, float corner_share) {
    // The exponent runs from 2 (ellipse) to large (nearly square corners).
    const float exponent = 2.0f + (1.0f - std::clamp(corner_share, 0.0f, 1.0f)) * 8.0f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float x = std::pow(std::abs(c), 2.0f / exponent) * (c < 0.0f ? -1.0f : 1.0f);
    const float z = std::pow(std::abs(s), 2.0f / exponent) * (s < 0.0f ? -1.0f : 1.0f);
    return {x * half.x, z * half.y};
}

}  // namespace

MeshData MakeBlobShadow(const BlobShadowDef& def) {
    MeshData mesh;
    const int n = std::max(def.segments, 8);
    const glm::vec2 outer = def.size_m * 0.5f;
    const glm::vec2 inner = glm::max(outer - glm::vec2(def.soft_edge_m), outer * 0.2f);
    auto add = [&](glm::vec2 p, float alpha) {
        mesh.positions.emplace_back(p.x, 0.0f, p.y);
        mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
        mesh.uvs.emplace_back(p.x / def.size_m.x + 0.5f, p.y / def.size_m.y + 0.5f);
        mesh.colours.emplace_back(1.0f, 1.0f, 1.0f, alpha);
    };
    add({0.0f, 0.0f}, 1.0f);
    for (int i = 0; i < n; ++i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(n);
        add(OutlinePoint(inner, a, def.corner_share), 1.0f);
        add(OutlinePoint(outer, a, def.corner_share), 0.0f);
    }
    // Counter-clockwise seen from above (+Y): the angle runs from +X towards +Z, which is
    // clockwise from above, so each triangle lists its later corner first.
    for (int i = 0; i < n; ++i) {
        const auto in_a = static_cast<std::uint32_t>(1 + 2 * i);
        const auto out_a = in_a + 1;
        const auto in_b = static_cast<std::uint32_t>(1 + 2 * ((i + 1) % n));
        const auto out_b = in_b + 1;
        mesh.indices.insert(mesh.indices.end(), {0u, in_b, in_a});
        mesh.indices.insert(mesh.indices.end(), {in_a, in_b, out_b});
        mesh.indices.insert(mesh.indices.end(), {in_a, out_b, out_a});
    }
    return mesh;
}

MaterialParams BlobShadowMaterial(float darkness) {
    MaterialParams m;
    m.color = {0.0f, 0.0f, 0.0f, std::clamp(darkness, 0.0f, 1.0f)};
    m.transparent = true;
    m.specular = 0.0f;
    return m;
}

}  // namespace engine::render
