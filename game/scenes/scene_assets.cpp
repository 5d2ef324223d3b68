/*
 * Gathers the names, makers and texture settings of the game's generated pictures and gives them,
 * along with the scene meshes, to the renderer. AllPictures builds a fresh list on every call, so
 * no state is shared between callers. StartScenePictures passes the makers for one group of first
 * screens to background work and puts the returned handovers in their place; that list then goes
 * to RegisterSceneAssets. The one-argument overload and OfferPictureAgain use the plain makers
 * instead.
 */
#include "game/scenes/scene_assets.h"

#include <optional>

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

namespace r = engine::render;

// A painted bay: white outline on clear, drawn over the road.
r::Image BayLines() {
    r::Image bay;
    bay.width = 64;
    bay.height = 128;
    bay.rgba.assign(static_cast<size_t>(bay.width * bay.height * 4), 0);
    // The outline is three pixels thick: columns 0-2 and 61-63, and rows 125-127. The edge at y =
    // 0 gets no line, which leaves the bay open at that end.
    for (int y = 0; y < bay.height; ++y)
        for (int x = 0; x < bay.width; ++x)
            if (x < 3 || x >= bay.width - 3 || y >= bay.height - 3)
                bay.SetPixel(x, y, {245, 245, 245, 255});
    return bay;
}

r::Image StartupBackdrop() {
    return MakeStartupBackdrop(1024);
}
r::Image NarrowMenuBackdrop() {
    return menu::MakeBackdrop(360, 640);
}
r::Image Asphalt() {
    return r::MakeWornAsphalt(512, 7);
}
r::Image Concrete() {
    return r::MakeStainedConcrete(256, 3);
}
r::Image DeckConcrete() {
    return r::MakeDeckConcrete(512, 4, 13, {172, 171, 167, 255});
}
r::Image Hazard() {
    return r::MakeStripes(128, 16, {240, 200, 30, 255}, {30, 30, 30, 255});
}
r::Image Ring() {
    return r::MakeRing(128, 0.25f);
}
r::Image SoftDisc() {
    return r::MakeSoftDisc(128);
}

struct Picture {
    NamedPicture named;
    std::optional<FirstScreens> shownFirst;  // none: no first screen shows it
};

std::vector<Picture> AllPictures() {
    namespace st = style;
    r::TextureDef clamp;
    clamp.repeat = false;
    // The backdrops fill the window: drawn near their own size or larger, they need no smaller
    // levels, which would cost the first frame milliseconds to make.
    r::TextureDef backdrop = clamp;
    backdrop.mipmaps = false;
    const FirstScreens menus = FirstScreens::Menu, level = FirstScreens::Level;
    std::vector<Picture> all;
    // Takes a plain function pointer, so a maker that needs arguments has to be wrapped in a
    // function without any, like those above.
    auto add = [&all](const char* name, r::Image (*make)(), r::TextureDef def,
                      std::optional<FirstScreens> shownFirst) {
        all.push_back({{name, make, def}, shownFirst});
    };
    add(kStartupBackdropTexture, StartupBackdrop, backdrop, menus);
    for (NamedPicture& menu : menu::MenuPictures()) all.push_back({std::move(menu), menus});
    add(menu::kBackdropNarrowTexture, NarrowMenuBackdrop, backdrop, {});  // only tall windows
    // The field comes first: a level's first frame may show little else.
    for (NamedPicture& scenery : scenery::SceneryPictures())
        all.push_back({std::move(scenery), level});
    add(st::kAsphalt, Asphalt, {}, level);
    add(st::kConcrete, Concrete, {}, level);
    add(st::kDeckConcrete, DeckConcrete, {}, {});  // only the garage's levels show it
    add(st::kHazard, Hazard, {}, level);
    add(st::kRing, Ring, {}, level);
    add(st::kSoftDisc, SoftDisc, {}, level);
    add(st::kBayLines, BayLines, clamp, level);
    return all;
}

}  // namespace

std::vector<NamedPicture> StartScenePictures(FirstScreens first) {
    std::vector<NamedPicture> pictures;
    // Indices rather than pointers, because `pictures` may reallocate while it grows. ahead[i] and
    // makers[i] describe the same picture.
    std::vector<std::size_t> ahead;
    std::vector<r::PictureMaker> makers;
    for (Picture& picture : AllPictures()) {
        // An empty shownFirst compares unequal to either value, so such a picture keeps its plain
        // maker and is made when first drawn.
        if (picture.shownFirst == first) {
            ahead.push_back(pictures.size());
            // Copied, not moved: the entry still holds a working maker until the handover replaces
            // it below.
            makers.push_back(picture.named.make);
        }
        pictures.push_back(std::move(picture.named));
    }
    // The loop below relies on one handover for each maker, in the order given.
    std::vector<r::PictureMaker> handovers = r::MakeInBackground(std::move(makers));
    for (std::size_t i = 0; i < ahead.size(); ++i)
        pictures[ahead[i]].make = std::move(handovers[i]);
    return pictures;
}

void RegisterSceneAssets(engine::render::SceneRenderSystem& renderer,
                         std::vector<NamedPicture> pictures) {
    pkg::vehicle::RegisterCarModels(renderer.meshes());
    engine::render::RegisterBlockGlyphs(renderer.meshes());
    engine::render::RegisterVariedPlane(renderer.meshes());
    engine::render::RegisterDecalMeshes(renderer.meshes());
    scenery::RegisterSceneryAssets(renderer);
    // Stay below the mesh registrations: a renderer that doesn't draw still needs those, and only
    // the textures are skipped.
    if (renderer.renderer().IsNull()) return;
    for (NamedPicture& p : pictures) renderer.AddTexture(p.name, std::move(p.make), p.def);
}

void RegisterSceneAssets(engine::render::SceneRenderSystem& renderer) {
    std::vector<NamedPicture> pictures;
    for (Picture& picture : AllPictures()) pictures.push_back(std::move(picture.named));
    RegisterSceneAssets(renderer, std::move(pictures));
}

// The entry comes from a new list, so the picture gets its plain maker back even if it was first
// made in the background. A name that isn't among the generated pictures changes nothing.
void OfferPictureAgain(engine::render::SceneRenderSystem& renderer, std::string_view name) {
    if (renderer.renderer().IsNull()) return;
    for (Picture& picture : AllPictures())
        if (picture.named.name == name)
            renderer.AddTexture(picture.named.name, std::move(picture.named.make),
                                picture.named.def);
}

}  // namespace game
