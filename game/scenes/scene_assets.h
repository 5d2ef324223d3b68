#pragma once
// The textures and meshes the game's scenes name, registered with the scene renderer at start-up
// (by the app, and by benchmarks and previews that draw the game as the app does).
//
// The generated pictures are made when a frame first draws them, and uploaded then; those the
// first screens of a run show are made ahead on a worker thread instead, started before the
// window opens (StartScenePictures), so that they are ready, or nearly, when that frame comes: it
// waits for the worker only if it hasn't got that far. A picture made ahead waits in memory
// until it is drawn, so only those of the first screens are.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/background_pictures.h"
#include "engine/render/scene_renderer.h"

namespace game {

struct NamedPicture {
    std::string name;
    engine::render::PictureMaker make;
    engine::render::TextureDef def;
};

// What a run shows first: the start-up scenes and the menu, or a level (a level named on the
// command line).
enum class FirstScreens { Menu, Level };

// Every generated picture; those `first` shows are being made on their worker from now on.
std::vector<NamedPicture> StartScenePictures(FirstScreens first);

// Meshes always (a headless run draws nothing but looks them up the same way); textures only when
// the renderer really draws: `pictures` as StartScenePictures gave them.
void RegisterSceneAssets(engine::render::SceneRenderSystem& renderer,
                         std::vector<NamedPicture> pictures);
// The same with every picture made when first drawn.
void RegisterSceneAssets(engine::render::SceneRenderSystem& renderer);

// Lets the upload of the generated picture `name` go, offering it again to be made when next
// drawn: for a picture the screens to come don't show. Nothing for a renderer that doesn't draw.
void OfferPictureAgain(engine::render::SceneRenderSystem& renderer, std::string_view name);

}  // namespace game
