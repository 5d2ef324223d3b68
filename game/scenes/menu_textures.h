#pragma once
// The menu's generated pictures: the backdrop (a parking lot at dusk under a city skyline), the
// coin of the balance badges and the padlock of locked choices. Deterministic: the same bytes on
// every machine. Made and registered with the other scene assets (scene_assets.h).

#include "engine/render/image.h"
#include "game/scenes/scene_assets.h"

namespace game::menu {

inline constexpr const char* kBackdropTexture = "menu/backdrop";               // for wide windows
inline constexpr const char* kBackdropNarrowTexture = "menu/backdrop_narrow";  // tall ones
inline constexpr const char* kCoinTexture = "menu/coin";
inline constexpr const char* kLockTexture = "menu/lock";

engine::render::Image MakeBackdrop(int width_px, int height_px);
engine::render::Image MakeCoin(int size_px);
engine::render::Image MakePadlock(int size_px);

// Those the wide menu shows from its first frame (the narrow backdrop is made when first shown).
std::vector<NamedPicture> MenuPictures();

}  // namespace game::menu
