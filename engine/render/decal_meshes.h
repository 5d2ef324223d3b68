#pragma once
// Flat meshes for marks on a surface, faded by their vertex alpha so a blended material shows them
// soft-edged: a blot with a ragged rim (spilt oil, a damp patch), a pair of tyre tracks and the
// shade round the foot of a wall. All lie on y = 0 facing +Y, centred on the origin, the tracks
// running along +Z.

#include <cstdint>

#include "engine/render/mesh_data.h"
#include "engine/render/mesh_library.h"

namespace engine::render {

// `size_x` by `size_z` across at its widest, its rim's raggedness seeded.
MeshData MakeBlot(float size_x, float size_z, std::uint32_t seed);
// Two tracks `gauge_m` apart (centre to centre), each `track_m` wide and `length_m` long, fading in
// and out at the ends and worn patchily along the way.
MeshData MakeTyreTracks(float gauge_m, float track_m, float length_m, std::uint32_t seed);

// The ground's shade round a footprint `size_x` by `size_z` (a wall, a kerb, a building): a frame
// of eight triangles, whole at the footprint's edge and fading out `reach_m` beyond it, as the sky
// reaches less of the ground beside a wall. Its hole is the footprint, so it draws nothing under
// it. A negative reach shades inside the footprint instead, fading inward from its edge (the
// ground along the inner side of walls round a yard).
MeshData MakeFootShade(float size_x, float size_z, float reach_m);

// "Decals/Blot" (size x by z) and "Decals/TyreTracks" (size x the gauge, z the length).
inline constexpr const char* kBlotMesh = "Decals/Blot";
inline constexpr const char* kTyreTracksMesh = "Decals/TyreTracks";
inline constexpr const char* kFootShadeMesh = "Decals/FootShade";  // size x by z, y the reach
void RegisterDecalMeshes(MeshLibrary& library);

}  // namespace engine::render
