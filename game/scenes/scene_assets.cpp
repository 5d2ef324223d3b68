#include "game/scenes/scene_assets.h"

#include "engine/render/block_glyphs.h"
#include "engine/render/decal_meshes.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/varied_plane.h"
#include "game/scenes/menu_textures.h"
#include "game/scenes/scene_style.h"
#include "game/scenes/scenery_assets.h"
#include "game/scenes/startup_backdrop.h"
#include "packages/vehicle/car_model.h"

namespace game {
namespace {

// A painted bay: white outline on clear, drawn over the road.
engine::render::Image BayLines() {
    engine::render::Image bay;
    bay.width = 64;
    bay.height = 128;
    bay.rgba.assign(static_cast<size_t>(bay.width * bay.height * 4), 0);
    for (int y = 0; y < bay.height; ++y)
        for (int x = 0; x < bay.width; ++x)
            if (x < 3 || x >= bay.width - 3 || y >= bay.height - 3)
                bay.SetPixel(x, y, {245, 245, 245, 255});
    return bay;
}

}  // namespace

void RegisterSceneAssets(engine::render::SceneRenderSystem& renderer) {
    pkg::vehicle::RegisterCarModels(renderer.meshes());
    engine::render::RegisterBlockGlyphs(renderer.meshes());
    engine::render::RegisterVariedPlane(renderer.meshes());
    engine::render::RegisterDecalMeshes(renderer.meshes());
    scenery::RegisterSceneryAssets(renderer);
    if (renderer.renderer().IsNull()) return;
    namespace r = engine::render;
    namespace st = style;
    renderer.AddTexture(st::kAsphalt, r::MakeWornAsphalt(512, 7));
    renderer.AddTexture(st::kConcrete, r::MakeStainedConcrete(256, 3));
    renderer.AddTexture(st::kHazard,
                        r::MakeStripes(128, 16, {240, 200, 30, 255}, {30, 30, 30, 255}));
    renderer.AddTexture(st::kRing, r::MakeRing(128, 0.25f));
    renderer.AddTexture(st::kSoftDisc, r::MakeSoftDisc(128));
    r::TextureDef clamp;
    clamp.repeat = false;
    renderer.AddTexture(st::kBayLines, BayLines(), clamp);
    menu::RegisterMenuTextures(renderer);
    renderer.AddTexture(kStartupBackdropTexture, MakeStartupBackdrop(1024), clamp);
}

}  // namespace game
