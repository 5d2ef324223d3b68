#include "game/scenes/scenery_assets.h"

#include "engine/render/nature_textures.h"
#include "game/scenes/far_scenery.h"
#include "game/scenes/garage_dressing.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/tree_meshes.h"

namespace game::scenery {

void RegisterSceneryAssets(engine::render::SceneRenderSystem& renderer) {
    RegisterPlantMeshes(renderer.meshes());
    RegisterFarSceneryMeshes(renderer.meshes());
    RegisterGarageSigns(renderer);
    if (renderer.renderer().IsNull()) return;
    namespace r = engine::render;
    // The field's turf: lusher and drier patches, several to a tile, so no two neighbouring tiles
    // look alike from the chase camera.
    renderer.AddTexture(style::kGrass,
                        r::MakeGrassPatches(256, 11, {88, 138, 64, 255}, {120, 150, 70, 255}, 4));
    renderer.AddTexture(kVerge,
                        r::MakeGrassPatches(128, 5, {104, 156, 74, 255}, {92, 146, 66, 255}, 2));
    renderer.AddTexture(kLeaves, r::MakeLeaves(128, 17, {34, 70, 30, 255}, {96, 150, 70, 255}));
    renderer.AddTexture(kBoards, r::MakePlanks(128, 16, 23, {150, 112, 76, 255}));
    renderer.AddTexture(kWindows,
                        r::MakeWindowedWall(64, {200, 196, 186, 255}, {70, 90, 112, 255}));
}

}  // namespace game::scenery
