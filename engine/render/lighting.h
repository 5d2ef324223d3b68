#pragma once
// Light for one frame: a sun (or moon), hemisphere ambient, local point/spot lights, fog and a
// flash. Colours are as they look on screen (sRGB); the renderer decodes them and lights in linear
// light, which intensities scale (1 = the colour as given; see colour_space.h).

#include <vector>

#include <glm/vec3.hpp>

namespace engine::render {

inline constexpr int kMaxLights = 16;        // per frame; extra lights are dropped (nearest kept)
inline constexpr int kMaxLightsPerItem = 6;  // per draw item, those reaching its box most strongly: each costs every pixel of the item
inline constexpr float kFaintLight = 1.0f / 64;  // a light adding no more than this on screen to any point of an item skips it

struct SunLight {
    glm::vec3 direction{-0.4f, -1.0f, 0.3f};  // the way the light travels (points down for a high sun)
    glm::vec3 colour{1.0f, 0.96f, 0.88f};
    float intensity = 1.0f;

    bool operator==(const SunLight&) const = default;
};

// A point light, or a spot light when `spot_outer_deg` < 180 (head lights, street lamps).
struct LocalLight {
    glm::vec3 position{0.0f};
    glm::vec3 colour{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;                   // metres; nothing is lit beyond it
    glm::vec3 direction{0.0f, -1.0f, 0.0f};  // spot lights: where the cone points
    float spot_inner_deg = 180.0f;         // half angle of the fully lit core
    float spot_outer_deg = 180.0f;         // half angle where light reaches zero

    bool operator==(const LocalLight&) const = default;
};

struct Fog {
    glm::vec3 colour{0.7f, 0.75f, 0.8f};
    float density = 0.0f;  // per metre; 0 = no fog, 0.02 is a light haze, 0.06 a thick one

    bool operator==(const Fog&) const = default;
};

struct Lighting {
    SunLight sun;
    glm::vec3 ambient_sky{0.35f, 0.38f, 0.45f};     // reaches surfaces facing up
    glm::vec3 ambient_ground{0.18f, 0.17f, 0.16f};  // reaches surfaces facing down
    std::vector<LocalLight> lights;
    Fog fog;
    float flash = 0.0f;  // 0..1: brightens ambient and sky for this frame

    bool operator==(const Lighting&) const = default;
};

}  // namespace engine::render
