#pragma once
// Face-adding helpers shared by the mesh builders. Each face gets its own vertices (flat shading),
// shared by that face's triangles (software drawing shades every vertex on the main thread), and
// its winding is chosen from the outward direction, so callers never reason about vertex order.

#include <vector>

#include "engine/render/mesh_data.h"

namespace engine::render::detail {

void AddTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);

// A flat four-cornered face a-b-c-d (going round); uvs follow the corners in the same order.
void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward,
             glm::vec2 uv_size = glm::vec2(1.0f));

// A flat disc of `segments` sides round the Y axis at height y, facing +Y when `up`, else -Y; the
// texture is mapped flat across it.
void AddDisc(MeshData& mesh, float radius, float y, bool up, int segments);

// A convex outline given in (z, y), extruded along X over `width` centred on x = 0.
void AddSideProfilePrism(MeshData& mesh, const std::vector<glm::vec2>& outline_zy, float width);

// A convex outline given in (x, z), extruded along Y from y0 up to y1.
void AddFlatPrism(MeshData& mesh, const std::vector<glm::vec2>& outline_xz, float y0, float y1);

}  // namespace engine::render::detail
