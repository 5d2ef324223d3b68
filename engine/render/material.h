#pragma once
// How a surface looks. Plain data, copied into every draw item; colours are linear 0..1.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ids.h"

namespace engine::render {

struct Material {
    glm::vec4 colour{1.0f};           // multiplies the texture and vertex colours; alpha used when transparent
    TextureId texture;                // none = plain colour
    glm::vec2 tiling{1.0f};           // texture repeats across the mesh's uvs
    glm::vec2 offset{0.0f};           // added to uvs after tiling
    glm::vec3 emission{0.0f};         // light the surface gives off itself (lamps, screens), not fogged away
    TextureId emission_map;           // multiplies `emission`; none = uniform
    float specular = 0.15f;           // highlight strength 0..1 (wet roads and paint want more)
    bool transparent = false;         // blended, drawn after opaque items far to near, writes no depth
    bool unlit = false;               // colour as is: no lights, no fog (markers, guidance arrows)
    bool double_sided = false;        // draws back faces too (canopies seen from below, flat signs)
};

}  // namespace engine::render
