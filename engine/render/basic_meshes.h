#pragma once
// The procedural shapes every SceneRenderSystem's mesh library starts with, by path. Each is built
// for the MeshRenderer's size in metres, read as the comment says.

#include "engine/render/mesh_library.h"

namespace engine::render {

inline constexpr const char* kBoxMesh = "Meshes/Box";  // extents; each face maps the whole texture
inline constexpr const char* kCylinderMesh =
    "Meshes/Cylinder";  // diameter x height x diameter, upright
inline constexpr const char* kPlaneMesh =
    "Meshes/Plane";  // x by z on y = 0 facing up; texture every 4 m
inline constexpr const char* kRampMesh = "Meshes/Ramp";  // extents, rising toward +Z
inline constexpr const char* kConeMesh =
    "Meshes/Cone";  // base diameter x height, standing on y = 0
inline constexpr const char* kArrowMesh =
    "Meshes/Arrow";  // head width x thickness x length, pointing +Z
inline constexpr const char* kSphereMesh = "Meshes/Sphere";  // diameter
inline constexpr const char* kQuadMesh = "Meshes/Quad";      // x by y facing +Z

void RegisterBasicMeshes(MeshLibrary& library);

}  // namespace engine::render
