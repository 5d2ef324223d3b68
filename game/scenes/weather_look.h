#pragma once
// Ready-made looks for the game's four weathers: sky, sun, ambient, fog, rain or hail and how
// strong shadows are. A level can start from one and adjust fields.

#include "engine/render/frame_desc.h"
#include "game/gameplay/weather.h"

namespace game {

using engine::render::Fog;
using engine::render::FrameDesc;
using engine::render::Sky;
using engine::render::SunLight;

struct WeatherLook {
    Sky sky;
    SunLight sun;
    glm::vec3 ambient_sky{0.0f};
    glm::vec3 ambient_ground{0.0f};
    Fog fog;
    engine::ParticleFall particles;  // rain streaks or hail dots; count 0 = none
    float shadow_strength = 0.5f;
    float ground_specular = 0.1f; // wet roads shine
    bool lamps_on = false;        // street lamps and car lights worth switching on
};

WeatherLook LookFor(Weather weather);

// Copies the look into the frame's sky, lighting (keeps its local lights), shadows and falling
// particles (keeps their seed and clock).
void ApplyLook(const WeatherLook& look, FrameDesc& frame);

}  // namespace game
