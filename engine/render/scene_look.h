#pragma once
// A ready look for a frame: sky, sun, ambient light, fog, falling particles and how strong shadows
// are, plus two hints for whoever dresses the scene: how much flat ground shines and whether lamps
// are worth switching on. The caller makes its looks (a time of day, a sky) and adjusts fields;
// ApplyLook copies one into a frame.

#include <glm/vec3.hpp>

#include "engine/core/render_data.h"
#include "engine/render/frame_desc.h"

namespace engine::render {

struct SceneLook {
    Sky sky;
    SunLight sun;
    glm::vec3 ambient_sky{0.0f};
    glm::vec3 ambient_ground{0.0f};
    Fog fog;
    engine::ParticleFall particles;  // streaks or dots; count 0 = none
    float shadow_strength = 0.85f;  // the share of sunlight a shadow takes away
    float ground_specular = 0.1f;  // wet ground shines
    bool lamps_on = false;         // dark enough for lamps and head lights
};

// Copies the look into the frame's sky, lighting (keeps its local lights), shadows and falling
// particles (keeps their seed and clock).
void ApplyLook(const SceneLook& look, FrameDesc& frame);

}  // namespace engine::render
