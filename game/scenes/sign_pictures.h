#pragma once
// Pictures for the garage's signs: short words in capitals and arrows, drawn with a small block
// font of our own, centred on a coloured board with a light border. Only the characters a sign
// needs are drawn: A-Z, 0-9, space, '-', and '^' 'v' '<' '>' for arrows.

#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace game {

// `width_px` by `height_px`, one line of `text` as large as fits. The rows run from the bottom up,
// as a quad's texture coordinates do, so the words read upright on a sign.
engine::render::Image MakeSignPicture(std::string_view text, int width_px, int height_px,
                                      glm::u8vec4 board, glm::u8vec4 ink);

}  // namespace game
