/*
 * Builds flat marks whose soft edges come from vertex alpha alone, and registers them with a mesh
 * library. Each builder adds its vertices through AddVertex, keeps the returned indices and joins
 * them with AddUp, which settles the winding. The ragged and worn looks come from Random01, keyed
 * by a seed and an index, so a mesh can be rebuilt alike.
 */
#include "engine/render/decal_meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/render/noise_hash.h"

namespace engine::render {
namespace {

float Random01(std::uint32_t seed, std::uint32_t i) {
    // Keeps 16 bits of the hash and divides by the largest such value, so both 0 and 1 can come
    // out.
    return static_cast<float>(NoiseHash(seed * 747796405U + i) & 0xffffU) / 65535.0f;
}

std::uint32_t AddVertex(MeshData& mesh, glm::vec3 p, float alpha) {
    // The four arrays must grow together, since one index addresses all of them.
    mesh.positions.push_back(p);
    mesh.normals.push_back({0.0f, 1.0f, 0.0f});
    mesh.uvs.push_back({p.x, p.z});
    mesh.colours.push_back({1.0f, 1.0f, 1.0f, alpha});
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Triangle a, b, c given anticlockwise seen from above (+Y): a to b to c turns from +Z toward +X.
void AddUp(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The sign of the normal's y tells which way the corners turn, so callers may pass them in
    // either order. MakeFootShade relies on this: a negative reach puts its outer ring inside the
    // inner one, which reverses the turn.
    const glm::vec3 n =
        glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    if (n.y >= 0) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    } else {
        mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
}

}  // namespace

MeshData MakeBlot(float size_x, float size_z, std::uint32_t seed) {
    MeshData mesh;
    constexpr int kRim = 14;
    const std::uint32_t centre = AddVertex(mesh, {0, 0, 0}, 1.0f);
    std::uint32_t inner[kRim], outer[kRim];
    for (int i = 0; i < kRim; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kRim;
        // The raggedness, 0.7 to 1, is part of `dir`, so it moves both rings. The inner point lies
        // at 0.45 to 0.65 of `dir` and can't pass the rim.
        const float ragged = 0.7f + 0.3f * Random01(seed, static_cast<std::uint32_t>(i));
        const glm::vec3 dir{std::cos(a) * size_x * 0.5f * ragged, 0,
                            std::sin(a) * size_z * 0.5f * ragged};
        inner[i] = AddVertex(
            mesh, dir * (0.45f + 0.2f * Random01(seed, 100U + static_cast<std::uint32_t>(i))),
            0.85f);
        outer[i] = AddVertex(mesh, dir, 0.0f);
    }
    // Each step fills one wedge: a triangle from the centre to the inner ring, then two across the
    // fading band. The modulo joins the last wedge to the first.
    for (int i = 0; i < kRim; ++i) {
        const int j = (i + 1) % kRim;
        AddUp(mesh, centre, inner[i], inner[j]);
        AddUp(mesh, inner[i], outer[i], outer[j]);
        AddUp(mesh, inner[i], outer[j], inner[j]);
    }
    return mesh;
}

MeshData MakeTyreTracks(float gauge_m, float track_m, float length_m, std::uint32_t seed) {
    MeshData mesh;
    // Rows lie about half a metre apart: 3.2 m gives 6 steps. At least two are needed, because the
    // first and last rows have alpha 0 and a single step would leave nothing visible.
    const int steps = std::max(2, static_cast<int>(length_m / 0.5f));
    for (int side = 0; side < 2; ++side) {
        const float x = (side == 0 ? -0.5f : 0.5f) * gauge_m;
        std::uint32_t prevL = 0, prevR = 0;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const float z = (t - 0.5f) * length_m;
            // Rises from 0 to 1 over the first fifth of the length and falls again over the last.
            const float ends = std::min(1.0f, std::min(t, 1.0f - t) * 5.0f);
            const float wear =
                0.45f + 0.55f * Random01(seed, static_cast<std::uint32_t>(side * 1000 + i));
            const float alpha = ends * wear;
            const std::uint32_t l = AddVertex(mesh, {x - track_m / 2, 0, z}, alpha);
            const std::uint32_t r = AddVertex(mesh, {x + track_m / 2, 0, z}, alpha);
            if (i > 0) {
                AddUp(mesh, prevL, l, r);
                AddUp(mesh, prevL, r, prevR);
            }
            prevL = l;
            prevR = r;
        }
    }
    return mesh;
}

// The reach is limited so that the ring neither vanishes nor folds over. A reach of 0 becomes
// 0.01; on a 4 by 2 footprint, -3 is cut to -0.9, short of the 1 m to the middle.
MeshData MakeFootShade(float size_x, float size_z, float reach_m) {
    MeshData mesh;
    const glm::vec2 half{size_x * 0.5f, size_z * 0.5f};
    // A negative reach fades inward, short of the footprint's middle.
    const float reach = reach_m >= 0 ? std::max(reach_m, 0.01f)
                                     : -std::min(-reach_m, std::min(half.x, half.y) * 0.9f);
    constexpr glm::vec2 kCorners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    std::uint32_t inner[4], outer[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 in = kCorners[i] * half, out = kCorners[i] * (half + reach);
        inner[i] = AddVertex(mesh, {in.x, 0, in.y}, 1.0f);
        outer[i] = AddVertex(mesh, {out.x, 0, out.y}, 0.0f);
    }
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        AddUp(mesh, inner[i], outer[i], outer[j]);
        AddUp(mesh, inner[i], outer[j], inner[j]);
    }
    return mesh;
}

void RegisterDecalMeshes(MeshLibrary& library) {
    // With the seed fixed, blots of one size share one outline.
    library.Register(kBlotMesh, [](glm::vec3 s) { return MakeBlot(s.x, s.z, 11U); });
    library.Register(kTyreTracksMesh,
                     [](glm::vec3 s) { return MakeTyreTracks(s.x, 0.2f, s.z, 5U); });
    library.Register(kFootShadeMesh, [](glm::vec3 s) { return MakeFootShade(s.x, s.z, s.y); });
}

}  // namespace engine::render
