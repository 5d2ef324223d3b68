#pragma once
// Ready-made looks for the game's four weathers: sky, sun, ambient, fog, precipitation and how
// strong shadows are. A level can start from one and adjust fields.

#include "engine/render/frame_desc.h"

namespace engine::render {

enum class Weather { Normal, Night, Rain, Hail };

struct WeatherLook {
    Sky sky;
    SunLight sun;
    glm::vec3 ambient_sky{0.0f};
    glm::vec3 ambient_ground{0.0f};
    Fog fog;
    PrecipitationKind precipitation = PrecipitationKind::None;
    int particle_count = 0;       // before the quality preset's density
    float shadow_strength = 0.5f;
    float ground_specular = 0.1f; // wet roads shine
    bool lamps_on = false;        // street lamps and car lights worth switching on
};

WeatherLook LookFor(Weather weather);

// Copies the look into the frame's sky, lighting (keeps its local lights), shadows and
// precipitation (keeps its seed and clock).
void ApplyLook(const WeatherLook& look, FrameDesc& frame);

}  // namespace engine::render
