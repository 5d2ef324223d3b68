/*
 * Builds a flat grid in XZ whose vertices are darkened by two layers of lattice noise, then joins
 * them into triangles. Noise is sampled by position in metres, so a different grid spacing keeps
 * the same pattern. The registered builder takes both size and seed from the requested size and
 * leaves the other settings at their defaults.
 */
#include "engine/render/varied_plane.h"

#include <algorithm>
#include <cmath>

#include "engine/render/value_noise.h"

namespace engine::render {
namespace {

// Smooth value noise 0..1 with features about one unit across.
float Smooth(std::uint32_t seed, float x, float z) {
    // Floor, unlike a plain cast, rounds down below zero too: x = -0.3 gives cell -1 and fraction
    // 0.7.
    const int x0 = static_cast<int>(std::floor(x)), z0 = static_cast<int>(std::floor(z));
    const float fx = x - static_cast<float>(x0), fz = z - static_cast<float>(z0);
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float a = LatticeNoise01(seed, x0, z0) +
                    (LatticeNoise01(seed, x0 + 1, z0) - LatticeNoise01(seed, x0, z0)) * sx;
    const float b = LatticeNoise01(seed, x0, z0 + 1) +
                    (LatticeNoise01(seed, x0 + 1, z0 + 1) - LatticeNoise01(seed, x0, z0 + 1)) * sx;
    return a + (b - a) * sz;
}

}  // namespace

MeshData MakeVariedPlane(const VariedPlaneDef& def) {
    MeshData mesh;
    // Rounding up keeps cells within cell_m: 40 m at 4 m gives 10 cells, 42 m gives 11 narrower
    // ones.
    const int nx = std::max(1, static_cast<int>(std::ceil(def.size_m.x / def.cell_m)));
    const int nz = std::max(1, static_cast<int>(std::ceil(def.size_m.y / def.cell_m)));
    const glm::vec2 half = def.size_m * 0.5f;
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float x = -half.x + def.size_m.x * static_cast<float>(i) / static_cast<float>(nx);
            const float z = -half.y + def.size_m.y * static_cast<float>(j) / static_cast<float>(nz);
            const float broad = Smooth(def.seed, x / def.patch_m, z / def.patch_m);
            // The other seed keeps this layer from being a shrunken copy of the broad one.
            const float fine =
                Smooth(def.seed + 7U, x * 2.5f / def.patch_m, z * 2.5f / def.patch_m);
            const float dark = std::clamp(broad * 0.7f + fine * 0.3f, 0.0f, 1.0f) * def.strength;
            mesh.positions.push_back({x, 0.0f, z});
            mesh.normals.push_back({0.0f, 1.0f, 0.0f});
            mesh.uvs.push_back({(x + half.x) / def.uv_period_m, (z + half.y) / def.uv_period_m});
            // Blue darkens less, which tints the patches: dark = 0.3 gives 0.7, 0.7, 0.73.
            mesh.colours.push_back({1.0f - dark, 1.0f - dark, 1.0f - dark * 0.9f, 1.0f});
        }
    }
    // Relies on the loop above pushing nx + 1 vertices per row, row by row.
    const auto at = [nx](int i, int j) { return static_cast<std::uint32_t>(j * (nx + 1) + i); };
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // Counter-clockwise seen from above (+Y).
            for (std::uint32_t v : {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j),
                                    at(i + 1, j + 1), at(i + 1, j)})
                mesh.indices.push_back(v);
        }
    }
    return mesh;
}

void RegisterVariedPlane(MeshLibrary& library) {
    library.Register(kVariedPlaneMesh, [](glm::vec3 size_m) {
        VariedPlaneDef def;
        def.size_m = {size_m.x, size_m.z};
        // Multiplying only x keeps the XOR from giving 40 by 20 the seed of 20 by 40.
        def.seed = NoiseHash(static_cast<std::uint32_t>(size_m.x * 10.0f) * 2654435761U ^
                             static_cast<std::uint32_t>(size_m.z * 10.0f));
        return MakeVariedPlane(def);
    });
}

}  // namespace engine::render
