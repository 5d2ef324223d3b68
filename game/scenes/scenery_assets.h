#pragma once
// The pictures and meshes the surroundings of a level are drawn with: grass, leaves, fence
// boards, lit windows, the plants and the far scenery. Registered with the renderer at start-up
// beside the other scene assets.

#include "engine/render/scene_renderer.h"

namespace game::scenery {

inline constexpr const char* kLeaves = "leaves";
inline constexpr const char* kBoards = "fence_boards";
inline constexpr const char* kWindows = "windowed_wall";
inline constexpr const char* kVerge = "verge_grass";

// Meshes always (a window-less run still builds and measures them); pictures only when there is
// something to draw them.
void RegisterSceneryAssets(engine::render::SceneRenderSystem& renderer);

}  // namespace game::scenery
