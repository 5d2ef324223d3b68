/*
 * Computes each particle afresh from the seed, its index and the time, then wraps it into the box
 * around the camera. Nothing carries over between calls, so time may jump or run backwards.
 */
#include "engine/render/falling_particles.h"

#include <cmath>

#include "engine/render/noise_hash.h"

namespace engine::render {
namespace {

std::uint32_t Hash(std::uint32_t x) { return NoiseHash(x); }

float Unit(std::uint32_t h) {
    // 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(h & 0xffffffU) / static_cast<float>(0x1000000);
}

// Wraps `v` into [centre - half, centre + half).
float WrapAround(float v, float centre, float half) {
    const float span = half * 2.0f;
    // fmod keeps the sign of its input, hence the correction below. With centre 0 and half 4, -5
    // gives -1, then 7, and ends at 3.
    float t = std::fmod(v - (centre - half), span);
    if (t < 0.0f) {
        t += span;
    }
    return centre - half + t;
}

}  // namespace

void GenerateParticles(const ParticleBox& desc, int count, glm::vec3 camera_position, std::vector<Particle>& out) {
    out.clear();
    if (desc.fall.count <= 0 || count <= 0) {
        return;
    }
    out.reserve(static_cast<std::size_t>(count));
    const float speed = desc.fall.fallSpeed_mps;
    for (int i = 0; i < count; ++i) {
        // The hash doesn't depend on `count`, so raising it adds particles without moving the
        // others.
        const std::uint32_t h = Hash(desc.seed * 0x9e3779b9U + static_cast<std::uint32_t>(i));
        const float rx = Unit(Hash(h ^ 0x1234567U));
        const float ry = Unit(Hash(h ^ 0x89abcdeU));
        const float rz = Unit(Hash(h ^ 0x5555555U));
        const float rs = Unit(Hash(h ^ 0x2468aceU));
        // `rs` also sets the size below, so with a positive spread the larger particles fall
        // faster.
        const glm::vec3 velocity = glm::vec3(0.0f, -speed * (0.85f + 0.3f * rs), 0.0f) + desc.wind;
        // World-anchored start spread over one box, moved by time, then wrapped around the camera.
        const glm::vec3 start(rx * desc.radius * 2.0f, ry * desc.height, rz * desc.radius * 2.0f);
        const glm::vec3 moved = start + velocity * desc.time_s;
        Particle p;
        p.position = {WrapAround(moved.x, camera_position.x, desc.radius),
                      WrapAround(moved.y, camera_position.y, desc.height * 0.5f),
                      WrapAround(moved.z, camera_position.z, desc.radius)};
        p.velocity = velocity;
        p.size = desc.fall.size_m + desc.fall.sizeSpread_m * rs;
        out.push_back(p);
    }
}

}  // namespace engine::render
