#pragma once
// The textures and meshes the game's scenes name, registered with the scene renderer at start-up
// (by the app, and by benchmarks and previews that draw the game as the app does).

#include "engine/render/scene_renderer.h"

namespace game {

// Meshes always (a headless run draws nothing but looks them up the same way); textures only when
// the renderer really draws.
void RegisterSceneAssets(engine::render::SceneRenderSystem& renderer);

}  // namespace game
