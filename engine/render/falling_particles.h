#pragma once
// Particles falling in a box that follows the camera (streaks or dots, as the scene's ParticleFall
// says). Particles are anchored to the world and wrap around inside the box, so walking through
// them looks right; positions are a pure function of (seed, index, time), which keeps screenshots
// and replays identical.

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/render_data.h"

namespace engine::render {

struct ParticleBox {
    engine::ParticleFall fall;  // count 0 = none
    std::uint32_t seed = 1;
    float time_s = 0.0f;   // the caller's game clock
    float radius = 16.0f;  // metres from the camera to the box's side walls
    float height = 14.0f;  // metres, box centred on the camera's height
    glm::vec3 wind{0.0f};  // m/s, added to the fall

    bool operator==(const ParticleBox&) const = default;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // m/s, streaks are drawn along it
    float size = 0.0f;         // metres: streak width or dot diameter
};

// Fills `out` with `count` particles around `camera_position` (clears it first).
void GenerateParticles(const ParticleBox& box, int count, glm::vec3 camera_position,
                       std::vector<Particle>& out);

}  // namespace engine::render
