#pragma once
// The background drawn behind everything: a vertical gradient with an optional sun disc, stars,
// clouds (a pattern fixed to the sky, seeded by the star seed) and a moon disc.

#include <cstdint>

#include <glm/vec3.hpp>

namespace engine::render {

struct Sky {
    glm::vec3 top{0.25f, 0.45f, 0.8f};
    glm::vec3 horizon{0.7f, 0.8f, 0.9f};
    glm::vec3 bottom{0.35f, 0.36f, 0.38f};   // below the horizon
    float sun_disc_size = 0.0f;              // angular radius in radians; 0 = no disc (disc sits opposite the sun direction)
    glm::vec3 sun_disc_colour{1.0f, 0.95f, 0.8f};
    float stars = 0.0f;                      // 0..1 brightness of the star field
    std::uint32_t star_seed = 1;
    float clouds = 0.0f;                     // 0..1 share of the sky they cover; 0 = none
    glm::vec3 cloud_colour{1.0f};            // their lit tops; undersides are a shade darker
    float moon_disc_size = 0.0f;             // angular radius in radians; 0 = no moon
    glm::vec3 moon_direction{0.0f, 1.0f, 0.0f};  // toward the moon

    bool operator==(const Sky&) const = default;
};

}  // namespace engine::render
