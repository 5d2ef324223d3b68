#pragma once
// What makes the multi-level garage read as one: lamp panels under every deck, a sign on each
// pillar naming its level, arrows painted up every ramp with bands on the walls beside it pointing
// the same way, signs over both ends of a ramp saying which level it leads to, and at the way in a
// booth with its barrier arm raised and a sign hung from the first deck. All of it is derived from
// the level's own floors, ramps, pillars and walls, still, and out of every lane: only the booth is
// solid, and it stands beside the approach.

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/render/scene_renderer.h"
#include "game/gameplay/level_file.h"

namespace game {

// The wall bands' arrow pictures ("<", ">"), and the sign faces' mesh and picture of words.
std::string SignTexture(std::string_view words);
// The sign face mesh always; the pictures when there is something to draw them.
void RegisterGarageSigns(engine::render::SceneRenderSystem& renderer);

// Children "GarageDressing" of `root` for the garage level `level`.
void BuildGarageDressing(engine::GameObject& root, const LevelPlan& level);

}  // namespace game
