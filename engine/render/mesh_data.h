#pragma once
// Plain triangle meshes on the CPU, as the builders make them and Renderer::UploadMesh takes them.
// Units are metres; Y is up and a model's forward is +Z (its right side is then -X).

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // one per position, unit length
    std::vector<glm::vec2> uvs;      // one per position
    std::vector<glm::vec4> colours;  // empty, or one per position (multiplies the material colour)
    std::vector<std::uint32_t> indices;  // counter-clockwise triangles seen from outside

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // True when the attribute arrays agree in length and every index is in range.
    bool IsConsistent() const;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Centre() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
};

Bounds ComputeBounds(const MeshData& mesh);

// Adds `part` to `mesh`, moved by `transform` (normals follow). Vertex colours are kept when either
// side has them; the side without them counts as white.
void AppendMesh(MeshData& mesh, const MeshData& part, const glm::mat4& transform = glm::mat4(1.0f));

// The part of `mesh` inside the upright column min_xz <= (x, z) < max_xz, at any height: triangles
// crossing its sides are cut, their attributes interpolated at the cut. Columns side by side share
// their cut vertices exactly, so the pieces of a mesh join without cracks.
MeshData ClipToColumn(const MeshData& mesh, glm::vec2 min_xz, glm::vec2 max_xz);

// Gives every vertex this colour (the material colour still multiplies it).
void PaintMesh(MeshData& mesh, glm::vec4 colour);

}  // namespace engine::render
