#include "game/scenes/far_scenery.h"

#include <cmath>

#include "engine/render/noise_hash.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/scenery_assets.h"
#include "game/scenes/windows_after_dark.h"

namespace game {
namespace {

using engine::render::MeshData;

constexpr float kTau = 6.2831853f;

float Random01(std::uint32_t seed, std::uint32_t i) {
    return static_cast<float>(engine::render::NoiseHash(seed * 9781U + i * 6271U) >> 8) /
           16777216.0f;
}

void SmoothNormals(MeshData& mesh) {
    mesh.normals.assign(mesh.positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const glm::vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a],
                                       mesh.positions[c] - mesh.positions[a]);
        mesh.normals[a] += n;
        mesh.normals[b] += n;
        mesh.normals[c] += n;
    }
    for (glm::vec3& n : mesh.normals)
        n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0, 1, 0);
}

// A quad a, b, c, d counter-clockwise seen from outside, one flat normal.
void AddFace(MeshData& mesh, const glm::vec3 (&corners)[4], const glm::vec2 (&uvs)[4],
             glm::vec4 colour) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const glm::vec3 n =
        glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uvs[i]);
        mesh.colours.push_back(colour);
    }
    mesh.indices.insert(mesh.indices.end(),
                        {first, first + 1, first + 2, first, first + 2, first + 3});
}

// An upright block standing on y = 0, turned by `yaw`; its walls show a window every 4 m across
// and 3.5 m up, its roof the plain wall colour. The window picture holds a grid of different
// windows; `windowsFrom` (in windows) picks where in it this block's walls start, so neighbouring
// blocks light different rooms.
void AddBlock(MeshData& mesh, glm::vec2 centre, glm::vec3 size, float yaw, glm::vec4 tint,
              glm::vec2 windowsFrom) {
    const glm::vec2 ax{std::cos(yaw), std::sin(yaw)}, az{-std::sin(yaw), std::cos(yaw)};
    const auto at = [&](float x, float y, float z) {
        const glm::vec2 p = centre + ax * x + az * z;
        return glm::vec3(p.x, y, p.y);
    };
    const float hx = size.x / 2, hz = size.z / 2, h = size.y;
    const float storeys = h / 3.5f;
    const struct {
        glm::vec2 from, to;
    } walls[4] = {{{-hx, -hz}, {hx, -hz}},
                  {{hx, -hz}, {hx, hz}},
                  {{hx, hz}, {-hx, hz}},
                  {{-hx, hz}, {-hx, -hz}}};
    constexpr float kPerPicture = static_cast<float>(scenery::kWindowGridSize);
    glm::vec2 from = windowsFrom;
    for (const auto& w : walls) {
        const float bays = glm::length(w.to - w.from) / 4.0f;
        const glm::vec2 lo = from / kPerPicture, hi = (from + glm::vec2(bays, storeys)) / kPerPicture;
        // Walk the outline clockwise seen from above so each wall faces out.
        AddFace(mesh,
                {at(w.to.x, 0, w.to.y), at(w.from.x, 0, w.from.y), at(w.from.x, h, w.from.y),
                 at(w.to.x, h, w.to.y)},
                {{hi.x, lo.y}, {lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}}, tint);
        from.x += std::ceil(bays);  // the next wall goes on with the next windows
    }
    AddFace(mesh, {at(-hx, h, -hz), at(-hx, h, hz), at(hx, h, hz), at(hx, h, -hz)},
            {{0, 0}, {0, 0.01f}, {0.01f, 0.01f}, {0.01f, 0}},
            tint * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
}

}  // namespace

MeshData MakeFieldMesh(glm::vec2 size_m, float tile_m, std::uint32_t seed) {
    MeshData mesh;
    constexpr int kCells = 40;
    // A coarse lattice of tints, eased between its points: greener and yellower stretches.
    const auto tint = [seed](int x, int z) {
        const float v = Random01(seed, static_cast<std::uint32_t>(x * 131 + z * 7919));
        return glm::vec4(glm::mix(glm::vec3(0.86f, 0.9f, 0.84f), glm::vec3(1.08f, 1.04f, 0.92f), v),
                         1.0f);
    };
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const glm::vec2 p = (glm::vec2(x, z) / static_cast<float>(kCells) - 0.5f) * size_m;
            mesh.positions.emplace_back(p.x, 0.0f, p.y);
            mesh.normals.emplace_back(0.0f, 1.0f, 0.0f);
            mesh.uvs.push_back(p / tile_m);
            mesh.colours.push_back(tint(x, z));
        }
    constexpr auto kRow = static_cast<std::uint32_t>(kCells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(kCells); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(kCells); ++x) {
            const std::uint32_t a = z * kRow + x;
            mesh.indices.insert(mesh.indices.end(),
                                {a, a + kRow, a + kRow + 1, a, a + kRow + 1, a + 1});
        }
    return mesh;
}

MeshData MakeHillsMesh(std::uint32_t seed) {
    MeshData mesh;
    constexpr int kSteps = 120;
    // Rows from the hills' foot to their crest and back down behind it, each (distance out, share
    // of the crest's height).
    constexpr glm::vec2 kRows[] = {{0, -0.02f}, {30, 0.45f}, {60, 0.85f}, {80, 1.0f}, {120, 0.6f}};
    constexpr int kRowCount = 5;
    float phase[3];
    for (std::uint32_t i = 0; i < 3; ++i) phase[i] = Random01(seed, i) * kTau;
    for (int s = 0; s <= kSteps; ++s) {
        const float a = kTau * static_cast<float>(s) / kSteps;
        const float crest = std::max(6.0f, 16.0f + 9.0f * std::sin(3 * a + phase[0]) +
                                               6.0f * std::sin(7 * a + phase[1]) +
                                               3.0f * std::sin(17 * a + phase[2]));
        for (int r = 0; r < kRowCount; ++r) {
            const float out = kHillsRadius_m + kRows[r].x;
            mesh.positions.emplace_back(out * std::cos(a), crest * kRows[r].y, out * std::sin(a));
            mesh.uvs.emplace_back(0.0f, 0.0f);
            // Nearer slopes green, the crests bluer with distance.
            const float far = static_cast<float>(r) / (kRowCount - 1);
            mesh.colours.emplace_back(
                glm::mix(glm::vec3(0.3f, 0.46f, 0.26f), glm::vec3(0.36f, 0.46f, 0.44f), far), 1.0f);
        }
    }
    for (int s = 0; s < kSteps; ++s)
        for (int r = 0; r + 1 < kRowCount; ++r) {
            const auto a = static_cast<std::uint32_t>(s * kRowCount + r);
            const auto b = a + kRowCount;
            // Seen from the middle the inner faces point inward and up.
            mesh.indices.insert(mesh.indices.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    SmoothNormals(mesh);
    return mesh;
}

MeshData MakeTownMesh(std::uint32_t seed) {
    MeshData mesh;
    constexpr int kBlocks = 44;
    // The town takes a third of the ring, so some levels look toward it and some to open hills.
    constexpr float kFrom = 3.6f, kSpan = 2.2f;
    for (std::uint32_t i = 0; i < kBlocks; ++i) {
        const float a = kFrom + kSpan * (static_cast<float>(i) + Random01(seed, i * 5)) / kBlocks;
        const float out = kTownRadius_m + 45.0f * Random01(seed, i * 5 + 1);
        const glm::vec3 size{12.0f + 18.0f * Random01(seed, i * 5 + 2),
                             9.0f + 40.0f * std::pow(Random01(seed, i * 5 + 3), 2.0f),
                             12.0f + 14.0f * Random01(seed, i * 5 + 4)};
        const float tone = Random01(seed, i * 7 + 11);
        const glm::vec4 tint{
            glm::mix(glm::vec3(0.78f, 0.74f, 0.68f), glm::vec3(0.62f, 0.66f, 0.72f), tone), 1.0f};
        const glm::vec2 windowsFrom{
            std::floor(Random01(seed, i * 7 + 12) * scenery::kWindowGridSize),
            std::floor(Random01(seed, i * 7 + 13) * scenery::kWindowGridSize)};
        AddBlock(mesh, {out * std::cos(a), out * std::sin(a)}, size, -a, tint, windowsFrom);
    }
    return mesh;
}

void RegisterFarSceneryMeshes(engine::render::MeshLibrary& library) {
    library.Register(kFieldMesh, [](glm::vec3 size_m) {
        return MakeFieldMesh({size_m.x, size_m.z}, 16.0f, 3);
    });
    library.Register("Scenery/Hills", [](glm::vec3) { return MakeHillsMesh(5); });
    library.Register("Scenery/Town", [](glm::vec3) { return MakeTownMesh(9); });
}

engine::GameObject& BuildFarScenery(engine::Scene& scene, glm::vec3 centre) {
    engine::GameObject& horizon = scene.CreateObject("Horizon");
    horizon.transform().localPosition = centre;
    style::AddMesh(horizon, "Hills", "Scenery/Hills", glm::vec3(1.0f), {0, 0, 0},
                   style::Paint({1, 1, 1}));
    engine::GameObject& town = style::AddMesh(horizon, "Town", "Scenery/Town", glm::vec3(1.0f), {0, 0, 0},
                                      scenery::WindowedWalls());
    town.AddComponent<WindowsAfterDark>().windows = {
        town.GetComponent<engine::MeshRenderer>()->sharedMaterial()};
    return horizon;
}

}  // namespace game
