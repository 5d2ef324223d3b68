/*
 * Registers the meshes and pictures of a level's surroundings and builds the material of the
 * town's walls. Pictures take two routes: RegisterSceneryAssets adds the windows, fence and shop
 * glow straight to the renderer, while SceneryPictures returns the field's pictures for the caller
 * to register, so that they can be made ahead.
 */
#include "game/scenes/scenery_assets.h"

#include "engine/render/nature_textures.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/window_textures.h"
#include "game/scenes/far_scenery.h"
#include "game/scenes/garage_dressing.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/tree_meshes.h"

namespace game::scenery {

namespace {

// The day picture and the glow picture are both made from this one definition. Change it here
// rather than at either call, or the lit panes would no longer lie over the glass.
engine::render::WindowGridDef TownWindows() {
    engine::render::WindowGridDef def;
    def.windows = kWindowGridSize;
    def.cell_px = 32;
    def.seed = 29;
    return def;
}

}  // namespace

std::shared_ptr<engine::Material> WindowedWalls() {
    auto m = style::Paint({1, 1, 1}, kWindows);
    m->emissionMap = kWindowGlow;
    m->emissionColor = glm::vec4(0.9f, 0.9f, 0.9f, 1.0f);
    // The glow's map and colour are already set, so turning the windows on later takes only this
    // flag.
    m->emissionEnabled = false;
    return m;
}

void RegisterSceneryAssets(engine::render::SceneRenderSystem& renderer) {
    RegisterPlantMeshes(renderer.meshes());
    RegisterFarSceneryMeshes(renderer.meshes());
    RegisterGarageSigns(renderer);
    // The meshes and garage signs above are registered for a renderer that doesn't draw too; only
    // the pictures below are skipped.
    if (renderer.renderer().IsNull()) return;
    namespace r = engine::render;
    // Made when first drawn: most levels never show the town or a shop after dark.
    renderer.AddTexture(kWindows,
                        std::function<r::Image()>([] { return r::MakeWindowGrid(TownWindows()); }));
    renderer.AddTexture(kWindowGlow,
                        std::function<r::Image()>([] { return r::MakeWindowGlow(TownWindows()); }));
    renderer.AddTexture(kChainLink, std::function<r::Image()>([] {
                            return r::MakeChainLink(128, 4, {178, 182, 186, 255});
                        }));
    renderer.AddTexture(kShopGlow,
                        std::function<r::Image()>([] { return r::MakeShopGlow(128, 64, 31); }));
}

std::vector<NamedPicture> SceneryPictures() {
    namespace r = engine::render;
    // The field's turf: lusher and drier patches, several to a tile, so no two neighbouring tiles
    // look alike from the chase camera.
    return {
        {style::kGrass,
         [] {
             return r::MakeGrassPatches(256, 11, {88, 138, 64, 255}, {120, 150, 70, 255}, 4);
         },
         {}},
        {kVerge,
         [] {
             return r::MakeGrassPatches(128, 5, {104, 156, 74, 255}, {92, 146, 66, 255}, 2);
         },
         {}},
        {kLeaves,
         [] {
             return r::MakeLeaves(128, 17, {34, 70, 30, 255}, {96, 150, 70, 255});
         },
         {}},
    };
}

}  // namespace game::scenery
