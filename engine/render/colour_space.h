#pragma once
// Colours are authored as they look on screen (sRGB: textures, materials, vertex colours, lights,
// sky and fog); light adds up in linear values. The renderer decodes what it is given, lights,
// fogs and tone maps in linear, and encodes the result for display. These are the exact curves;
// the shaders follow them to within half a level.

#include <glm/vec3.hpp>

namespace engine::render {

// Screen value to linear light: the sRGB curve, its straight toe near black included. Values
// above 1 (a glow's colour times its strength) follow the curve on, so they stay as much brighter
// on screen than white as they were authored.
float SrgbToLinear(float screen);
// Linear light to the screen value 0..1: below 0 reads as 0, above 1 as 1.
float LinearToSrgb(float linear);

// Per channel.
glm::vec3 SrgbToLinear(glm::vec3 screen);
glm::vec3 LinearToSrgb(glm::vec3 linear);

}  // namespace engine::render
