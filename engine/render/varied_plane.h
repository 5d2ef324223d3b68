#pragma once
// A ground plane whose vertex colours vary in broad, soft patches, so a tiled texture on it shows
// no repeat from a few metres up: the eye picks up the patches, tens of metres across, not the
// tile. Flat in XZ facing +Y, centred on the origin; the texture repeats every `uv_period_m`.

#include <cstdint>
#include <glm/vec2.hpp>

#include "engine/render/mesh_data.h"
#include "engine/render/mesh_library.h"

namespace engine::render {

struct VariedPlaneDef {
    glm::vec2 size_m{40.0f, 40.0f};
    float uv_period_m = 6.0f;  // one texture tile across this many metres
    float cell_m = 4.0f;       // grid spacing; the patches are smooth across cells
    float patch_m = 14.0f;     // typical width of a patch
    float strength = 0.3f;     // 0..1: how much darker the darkest patch is
    std::uint32_t seed = 1;
};

MeshData MakeVariedPlane(const VariedPlaneDef& def);

// "Meshes/VariedPlane": x by z as the size gives, its patches seeded from the size, so two grounds
// of different sizes differ and the same ground always looks the same.
inline constexpr const char* kVariedPlaneMesh = "Meshes/VariedPlane";
void RegisterVariedPlane(MeshLibrary& library);

}  // namespace engine::render
