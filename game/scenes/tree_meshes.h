#pragma once
// Trees and bushes as single meshes with their colours in the vertices: a trunk (tapered, with a
// branch or two) under a crown of layered blobs or stacked cones. One mesh and one plain material
// per plant, so a row of them merges with the level's other still geometry into a few draws.
// The meshes are made on first use for the size asked for (extents in metres); the size also
// picks the plant's variation, so two sizes give two different plants.

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/mesh_data.h"
#include "engine/render/mesh_library.h"

namespace game {

enum class PlantKind : std::uint8_t {
    Broadleaf,  // three layers of leafy blobs on a forked trunk
    Conifer,    // stacked cones on a straight trunk
    Poplar,     // a tall, narrow column of blobs
    Bush,       // a low cluster of blobs, no trunk
};
inline constexpr int kPlantKindCount = 4;

// "Scenery/Broadleaf" and so on: the library path of each kind.
std::string PlantMeshPath(PlantKind kind);

// "Scenery/BroadleafCaster" and so on: the coarse plant it casts its shadow with, also drawn in
// the distance.
std::string PlantCasterPath(PlantKind kind);
// "Scenery/BroadleafFar" and so on: the plant as drawn far off.
std::string PlantFarPath(PlantKind kind);

// `size_m`: crown width across x and z, height to the top along y.
engine::render::MeshData MakePlantMesh(PlantKind kind, glm::vec3 size_m);
// The same plant (trunk, limbs and blobs where MakePlantMesh puts them) in fewer facets: as seen
// far off, and (fewer still) what it casts its shadow with and is drawn as in the distance.
engine::render::MeshData MakePlantFar(PlantKind kind, glm::vec3 size_m);
engine::render::MeshData MakePlantCaster(PlantKind kind, glm::vec3 size_m);

void RegisterPlantMeshes(engine::render::MeshLibrary& library);

// A child "Tree" or "Bush" at `position` turned by `yaw_deg`, `width_m` across and `height_m`
// tall; it casts its shadow with its caster, and is drawn far-off once small. No collider: plants
// stand where no car goes.
engine::GameObject& AddPlant(engine::GameObject& parent, PlantKind kind, glm::vec3 position,
                             float yaw_deg, float width_m, float height_m);

}  // namespace game
