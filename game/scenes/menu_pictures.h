#pragma once
// Pictures drawn for the menus at start-up: the background scene (an evening sky over hills and a
// town, a road running to the horizon) and the coin of the balance badges. Deterministic: the
// same size gives the same bytes.

#include "engine/render/image.h"

namespace game {

// The background at `width` x `height` pixels; the horizon and the road's spread follow the
// aspect, so a tall picture is composed for a tall screen rather than squeezed.
engine::render::Image MakeMenuBackground(int width, int height);

// A gold coin with a rim and a star, on transparent, `size` pixels square.
engine::render::Image MakeCoinPicture(int size);

}  // namespace game
