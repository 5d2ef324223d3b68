#pragma once
// Ready-made looks for the game's four weathers: sky, sun, ambient, fog, rain or hail, how strong
// shadows are, how wet roads shine and whether lamps are on. A level can start from one and adjust
// fields.

#include "engine/render/scene_look.h"
#include "game/gameplay/weather.h"

namespace game {

engine::render::SceneLook LookFor(Weather weather);

}  // namespace game
