#pragma once
// Procedural meshes for level props. Sizes in metres; Y up, forward +Z. Unless a builder says
// otherwise the mesh is centred on the origin.

#include <vector>

#include "engine/render/mesh_data.h"

namespace engine::render {

// Axis-aligned box; each face maps the whole texture (0..1).
MeshData MakeBox(glm::vec3 size);

// Upright cylinder (pillars, pumps) along Y; smooth sides, flat caps. Lay it on its side for discs.
MeshData MakeCylinder(float radius, float height, int segments = 24);

// Flat rectangle in XZ facing +Y; the texture repeats `uv_repeat` times across it.
MeshData MakePlane(glm::vec2 size, glm::vec2 uv_repeat = glm::vec2(1.0f));

// Flat rectangle in XY facing +Z (signs, light quads, billboards).
MeshData MakeQuad(glm::vec2 size);

// Wedge with its base on y = 0, rising from nothing at -Z to `size.y` at +Z.
MeshData MakeRamp(glm::vec3 size);

// Cone or truncated cone standing on y = 0 (traffic cones), smooth sides.
MeshData MakeCone(float base_radius, float height, float top_radius = 0.0f, int segments = 20);

// UV sphere (markers, lamp globes, coins); `rings` bands from pole to pole.
MeshData MakeSphere(float radius, int segments = 20, int rings = 12);

// Flat guidance arrow lying on y = 0..thickness, pointing to +Z; `length` includes the head.
struct ArrowDef {
    float length = 2.0f;
    float shaft_width = 0.5f;
    float head_width = 1.2f;
    float head_length = 0.8f;
    float thickness = 0.12f;
};
MeshData MakeArrow(const ArrowDef& def = {});

// A convex outline given in (z, y), extruded along X over `width` centred on x = 0 (side profiles
// of bodies, kerbs, roofs); flat shaded.
MeshData MakeSideProfilePrism(const std::vector<glm::vec2>& outline_zy, float width);

// A flat disc round the Y axis at height y, facing +Y when `up`, else -Y (hubs, lids).
MeshData MakeDisc(float radius, float y, bool up, int segments = 20);

}  // namespace engine::render
