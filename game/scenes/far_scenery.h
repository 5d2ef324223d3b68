#pragma once
// What lies round every level, far out: the grass field everything stands on (its colour drifts
// over tens of metres, so its tiled turf never shows a repeat), a ring of low hills on the horizon
// and, on one side, the blocks of a town. Each is one big still mesh, far enough out that the fog
// softens it.

#include "engine/core/scene.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_library.h"

namespace game {

inline constexpr float kHillsRadius_m = 240.0f;  // from the middle of the levels to the hills' foot
inline constexpr float kTownRadius_m = 170.0f;   // to the nearest town blocks

// `size_m` across x and z on y = 0 facing up; the turf texture repeats every `tile_m`.
engine::render::MeshData MakeFieldMesh(glm::vec2 size_m, float tile_m, std::uint32_t seed);
engine::render::MeshData MakeHillsMesh(std::uint32_t seed);
engine::render::MeshData MakeTownMesh(std::uint32_t seed);
void RegisterFarSceneryMeshes(engine::render::MeshLibrary& library);

inline constexpr const char* kFieldMesh = "Scenery/Field";  // extents; turf every 16 m

// The object "Horizon" holding the hills and the town, centred on `centre`.
engine::GameObject& BuildFarScenery(engine::Scene& scene, glm::vec3 centre);

}  // namespace game
