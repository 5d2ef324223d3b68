#include "engine/render/mesh_data.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::render {

bool MeshData::IsConsistent() const {
    const std::size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n || (!colours.empty() && colours.size() != n)) {
        return false;
    }
    if (indices.size() % 3 != 0) {
        return false;
    }
    return std::all_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i < n; });
}

Bounds ComputeBounds(const MeshData& mesh) {
    if (mesh.positions.empty()) {
        return {};
    }
    Bounds bounds{mesh.positions.front(), mesh.positions.front()};
    for (const glm::vec3& p : mesh.positions) {
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

void AppendMesh(MeshData& mesh, const MeshData& part, const glm::mat4& transform) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const bool with_colours = !mesh.colours.empty() || !part.colours.empty();
    if (with_colours && mesh.colours.size() != mesh.positions.size()) {
        mesh.colours.resize(mesh.positions.size(), glm::vec4(1.0f));
    }
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        mesh.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        mesh.normals.push_back(glm::normalize(normal_matrix * part.normals[i]));
        mesh.uvs.push_back(part.uvs[i]);
        if (with_colours) {
            mesh.colours.push_back(part.colours.empty() ? glm::vec4(1.0f) : part.colours[i]);
        }
    }
    // A mirroring transform turns the winding inside out; swap two corners to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        mesh.indices.push_back(base + part.indices[i]);
        mesh.indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
        mesh.indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
    }
}

void PaintMesh(MeshData& mesh, glm::vec4 colour) {
    mesh.colours.assign(mesh.positions.size(), colour);
}

}  // namespace engine::render
