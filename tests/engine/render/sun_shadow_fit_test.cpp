#include "engine/render/sun_shadow_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

namespace engine::render {
namespace {

constexpr int kMapPx = 1024;
constexpr float kAspect = 16.0f / 9.0f;
const glm::vec3 kToSun = glm::normalize(glm::vec3(0.6f, 0.62f, -0.45f));

CameraView ChaseView(glm::vec3 car, float heading_rad) {
    CameraView view;
    const glm::vec3 behind(-std::sin(heading_rad) * 7.0f, 3.0f, -std::cos(heading_rad) * 7.0f);
    view.position = car + behind;
    view.rotation = LookRotation(view.position, car + glm::vec3(0.0f, 1.0f, 0.0f));
    return view;
}

// Where a world point lands on the map, in texels.
glm::vec2 TexelOf(const SunShadowFit& fit, glm::vec3 world) {
    const glm::vec4 clip = fit.view_proj * glm::vec4(world, 1.0f);
    return (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(kMapPx);
}

TEST(SunShadowFit, AFixedPointMovesOverTheMapInWholeTexelsAsTheCarDrives) {
    const glm::vec3 post(3.0f, 0.0f, 8.0f);
    const SunShadowFit first =
        FitSunShadow(ChaseView({0.0f, 0.0f, 0.0f}, 0.0f), kAspect, kToSun, 30.0f, kMapPx, 40.0f);
    const glm::vec2 start = TexelOf(first, post);
    for (int step = 1; step <= 40; ++step) {
        const glm::vec3 car(0.037f * step, 0.0f, 0.113f * step);
        const SunShadowFit fit =
            FitSunShadow(ChaseView(car, 0.0f), kAspect, kToSun, 30.0f, kMapPx, 40.0f);
        EXPECT_FLOAT_EQ(fit.texel_m, first.texel_m) << step;
        const glm::vec2 moved = TexelOf(fit, post) - start;
        EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f) << step;
        EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f) << step;
    }
}

TEST(SunShadowFit, CoversTheViewNearTheCarAtEveryHeadingWithTheSameTexels) {
    const SunShadowFit north =
        FitSunShadow(ChaseView({0.0f, 0.0f, 0.0f}, 0.0f), kAspect, kToSun, 30.0f, kMapPx, 40.0f);
    EXPECT_LT(north.texel_m, 0.08f) << "soft edges, not blocks";
    for (const float heading : {0.0f, 0.8f, 2.0f, 3.5f, 5.1f}) {
        const CameraView view = ChaseView({10.0f, 0.0f, -4.0f}, heading);
        const SunShadowFit fit = FitSunShadow(view, kAspect, kToSun, 30.0f, kMapPx, 40.0f);
        EXPECT_FLOAT_EQ(fit.texel_m, north.texel_m) << heading;
        // The car, ground 20 m ahead of it, and a lamp top 20 m towards the sun from the car.
        const glm::vec3 ahead = CameraForward(view) * glm::vec3(20.0f, 0.0f, 20.0f);
        for (const glm::vec3 p :
             {glm::vec3(10.0f, 0.0f, -4.0f), glm::vec3(10.0f, 0.0f, -4.0f) + ahead,
              glm::vec3(10.0f, 0.0f, -4.0f) + kToSun * 20.0f}) {
            const glm::vec4 clip = fit.view_proj * glm::vec4(p, 1.0f);
            EXPECT_LE(std::abs(clip.x), 1.0f) << heading;
            EXPECT_LE(std::abs(clip.y), 1.0f) << heading;
            EXPECT_LE(std::abs(clip.z), 1.0f) << heading;
        }
    }
}

TEST(SunShadowFit, WhatLiesTowardsTheSunIsNearerInTheMap) {
    const SunShadowFit fit =
        FitSunShadow(ChaseView({0.0f, 0.0f, 0.0f}, 0.0f), kAspect, kToSun, 30.0f, kMapPx, 40.0f);
    const glm::vec3 ground(0.0f, 0.0f, 5.0f);
    const glm::vec4 low = fit.view_proj * glm::vec4(ground, 1.0f);
    const glm::vec4 high = fit.view_proj * glm::vec4(ground + kToSun * 2.0f, 1.0f);
    EXPECT_LT(high.z, low.z);
    EXPECT_NEAR(high.x, low.x, 1e-4f) << "along a ray of sunlight";
    EXPECT_NEAR(high.y, low.y, 1e-4f);
}

}  // namespace
}  // namespace engine::render
