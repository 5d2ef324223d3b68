#pragma once
// Words and numbers in the world in the block dot font (engine/render/block_glyphs.h): one mesh
// renderer per glyph, so still text merges with the still geometry of its material.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/material.h"

namespace game {

// How a line of text lies in its holder.
enum class TextLie {
    Upright,  // in the holder's XY plane, read from +Z
    Flat,     // on the holder's XZ plane facing up, its top toward +Z: read by someone heading +Z
};

// A child `name` at `position` holding `text`, `height_m` tall and centred on that point both
// ways. Characters without glyphs leave a gap.
engine::GameObject& AddBlockText(engine::GameObject& parent, const std::string& name,
                                 std::string_view text, float height_m, glm::vec3 position,
                                 TextLie lie, std::shared_ptr<engine::Material> material);

// `text` on both faces of a board `board_m` [width, height, thickness] centred on `centre`, as
// large as fits a line of it with a margin, in lit white (signs read at night too).
void AddBoardWords(engine::GameObject& parent, std::string_view text, glm::vec3 board_m,
                   glm::vec3 centre);

}  // namespace game
