#pragma once
// The paint of the cars: one generated texture per skin record, known to resources() as a
// SkinTexture under "Shop/CharacterTextures/<car>/<skin>" and offered to the renderer under the
// same name, made when a frame first draws it (a start-up draws one skin of the many). Skins come
// in five designs, repeated for longer skin lists: solid, two-tone, stripes, flames and chequer, in
// colours of the car's own.
//
// UV layout the designs are drawn for, the car bodies' side projection: u along the car from the
// tail (0) to the nose (1), v up from the ground (0) to the roof's top (1); the picture's first
// row is at the ground. Stripes and the two-tone split run along the flanks at door height,
// flames lick back from the nose.

#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/image.h"
#include "game/progress/game_data.h"

namespace game {

inline constexpr const char* kSkinTextureFolder = "Shop/CharacterTextures/";
inline constexpr int kSkinTextureWidth_px = 256;
inline constexpr int kSkinTextureHeight_px = 128;

// What resources() holds at a skin's path: which picture the renderer makes there.
struct SkinTexture {
    int32_t car = 0;
    int32_t skin = 0;
};

// "Shop/CharacterTextures/2/3" for car 2, skin 3.
std::string SkinTexturePath(int32_t car, int32_t skin);
// The design's name as the skin screen shows it ("Two-tone").
const char* SkinDesignName(int32_t skin);
// The picture of skin `skin` of car `car`; the same arguments give the same bytes.
engine::render::Image MakeSkinTexture(int32_t car, int32_t skin);

// Registers the texture of every skin record in `tables` that has none yet; those already there
// are kept. Cheap to call again.
void RegisterSkinTextures(engine::Engine& engine, const DataModel& tables);

}  // namespace game
