#pragma once
// The pictures and meshes the surroundings of a level are drawn with: grass, leaves, fence
// boards, lit windows, the plants and the far scenery. Registered with the renderer at start-up
// beside the other scene assets (scene_assets.h), the field's pictures among the generated ones.

#include <memory>
#include <vector>

#include "engine/core/material.h"
#include "engine/render/scene_renderer.h"
#include "game/scenes/scene_assets.h"

namespace game::scenery {

inline constexpr const char* kLeaves = "leaves";
inline constexpr const char* kChainLink = "chain_link";  // wire on clear, for see-through fences
inline constexpr float kChainLinkTile_m = 0.5f;          // the picture's size on the fence
inline constexpr const char* kWindows = "windowed_wall";
inline constexpr const char* kWindowGlow = "windowed_wall_glow";  // the same windows after dark
inline constexpr int kWindowGridSize = 8;                       // windows across and up the picture
inline constexpr const char* kShopGlow = "shop_interior_glow";  // shelves seen through shop glass
inline constexpr const char* kVerge = "verge_grass";

// The far town's walls: windows as glass by day, some lit after dark (WindowsAfterDark switches
// the glow).
std::shared_ptr<engine::Material> WindowedWalls();

// Meshes always (a window-less run still builds and measures them); pictures only when there is
// something to draw them, each made when first drawn.
void RegisterSceneryAssets(engine::render::SceneRenderSystem& renderer);
// The field's pictures, which a level's first frames show: grass, verge, leaves.
std::vector<NamedPicture> SceneryPictures();

}  // namespace game::scenery
