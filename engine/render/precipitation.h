#pragma once
// Rain streaks and hail pellets in a box that follows the camera. Particles are anchored to the
// world and wrap around inside the box, so walking through the weather looks right; positions
// are a pure function of (seed, index, time), which keeps screenshots and replays identical.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine::render {

enum class PrecipitationKind { None, Rain, Hail };

struct Precipitation {
    PrecipitationKind kind = PrecipitationKind::None;
    int count = 0;                 // before the quality preset's density; a few thousand is plenty
    std::uint32_t seed = 1;
    float time_s = 0.0f;           // the caller's game clock
    float radius = 16.0f;          // metres from the camera to the box's side walls
    float height = 14.0f;          // metres, box centred on the camera's height
    float fall_speed = 0.0f;       // m/s; 0 = the kind's usual (rain 11, hail 7)
    glm::vec3 wind{0.0f};          // m/s, added to the fall
    glm::vec4 colour{0.0f};        // alpha 0 = the kind's usual
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};  // m/s, rain streaks are drawn along it
    float size = 0.0f;         // metres: streak width or pellet diameter
};

// Fills `out` with `count` particles around `camera_position` (clears it first).
void GenerateParticles(const Precipitation& desc, int count, glm::vec3 camera_position, std::vector<Particle>& out);

// Fall speed and colour after the kind's defaults are applied.
float FallSpeed(const Precipitation& desc);
glm::vec4 ParticleColour(const Precipitation& desc);

}  // namespace engine::render
