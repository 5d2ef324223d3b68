/*
 * Darkens vertex colours in place by height above the mesh's lowest point; it multiplies into the
 * existing colours, so a second call darkens them again.
 */
#include "engine/render/baked_occlusion.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

void BakeFootOcclusion(MeshData& mesh, const FootOcclusionDef& def) {
    const Bounds box = ComputeBounds(mesh);
    if (mesh.VertexCount() == 0 || box.Size().y < def.min_height_m) {
        return;
    }
    if (mesh.colours.size() != mesh.VertexCount()) {
        mesh.colours.assign(mesh.VertexCount(), glm::vec4(1.0f));
    }
    const float darkness = std::clamp(def.darkness, 0.0f, 1.0f);
    // The floor keeps the division below away from zero.
    const float reach = std::max(def.reach_m, 0.01f);
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        const float height = mesh.positions[i].y - box.min.y;
        const bool facing_down = mesh.normals[i].y < -0.7f;
        // With the defaults, a side vertex 0.9 m up loses 0.45 * exp(-1), about 17% of its colour.
        const float occlusion = facing_down ? darkness : darkness * std::exp(-height / reach);
        glm::vec4& c = mesh.colours[i];
        c = glm::vec4(glm::vec3(c) * (1.0f - occlusion), c.a);
    }
}

}  // namespace engine::render
