/*
 * Checks that falling particles are a pure function of seed, time and camera position, with no
 * state carried from one call to the next. Each test fills vectors through GenerateParticles and
 * compares them index by index, which works because a particle keeps its index as time moves on.
 * The box follows the camera, and a particle leaving its bottom comes back at the top.
 */
#include "engine/render/falling_particles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::render {
namespace {

ParticleBox Rain(float time_s, std::uint32_t seed = 3) {
    ParticleBox p;
    p.fall.count = 2500;
    p.seed = seed;
    p.time_s = time_s;
    return p;
}

TEST(FallingParticles, SameSeedAndTimeGiveTheSameParticles) {
    std::vector<Particle> a;
    std::vector<Particle> b;
    GenerateParticles(Rain(2.5f), 500, {1.0f, 2.0f, 3.0f}, a);
    GenerateParticles(Rain(2.5f), 500, {1.0f, 2.0f, 3.0f}, b);
    ASSERT_EQ(a.size(), 500u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].position, b[i].position) << i;
    }
    GenerateParticles(Rain(2.5f, 4), 500, {1.0f, 2.0f, 3.0f}, b);
    int moved = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        moved += a[i].position != b[i].position ? 1 : 0;
    }
    EXPECT_GT(moved, 490) << "another seed lays out another field";
}

TEST(FallingParticles, ParticlesStayInTheBoxAroundTheCameraAndFall) {
    const glm::vec3 camera(100.0f, 5.0f, -40.0f);
    const ParticleBox desc = Rain(0.0f);
    std::vector<Particle> before;
    std::vector<Particle> after;
    GenerateParticles(desc, 400, camera, before);
    ParticleBox later = desc;
    // The step is short so that few drops reach the bottom and wrap between the two samples.
    later.time_s = 0.05f;
    GenerateParticles(later, 400, camera, after);
    int fell = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const glm::vec3 d = after[i].position - camera;
        EXPECT_LE(std::abs(d.x), desc.radius + 1e-3f);
        EXPECT_LE(std::abs(d.z), desc.radius + 1e-3f);
        EXPECT_LE(std::abs(d.y), desc.height * 0.5f + 1e-3f);
        // Drops fall about fall speed * time, except those wrapping from the bottom to the top.
        const float drop = before[i].position.y - after[i].position.y;
        // A wrapped drop ends higher than it began, so its difference is negative and it is
        // skipped; the final count allows fewer than 20 of the 400 to do so.
        if (drop > 0.0f) {
            EXPECT_NEAR(drop, desc.fall.fallSpeed_mps * 0.05f, desc.fall.fallSpeed_mps * 0.05f * 0.2f);
            ++fell;
        }
    }
    EXPECT_GT(fell, 380);
}

TEST(FallingParticles, NothingWhenOffOrCountIsZero) {
    // The vector starts with three entries, so finding it empty shows that the call clears old
    // contents even when it generates nothing.
    std::vector<Particle> out(3);
    ParticleBox none;
    GenerateParticles(none, 100, {}, out);
    EXPECT_TRUE(out.empty());
    GenerateParticles(Rain(1.0f), 0, {}, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace engine::render
