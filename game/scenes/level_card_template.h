#pragma once
// The level grids' button templates, "UI/Level/LevelTemplate" and its four siblings: a card with
// the level's picture (a plain frame with a parking sign while there is none), a coloured ribbon
// naming the list, the title, a two-line description, three stars (a dark set and a gold one over
// it) and a lock over the picture. Each card carries its own grid's button component with every
// reference filled in.

#include <glm/vec2.hpp>

#include "engine/core/engine.h"

namespace game {

// A card's size in reference pixels; the grid's cells are this size.
inline constexpr glm::vec2 kLevelCardSize{272, 236};

// Registers the five templates (again: each call replaces them).
void RegisterLevelTemplates(engine::Engine& engine);

}  // namespace game
