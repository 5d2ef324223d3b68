/*
 * Checks how the sun's shadow map is placed around a camera's view. FitSunShadow frames the part
 * of the view within a given distance, CoverSunShadow wraps that fit in a larger map that seldom
 * moves, and ShadowDistanceAbove shortens the distance when the camera looks down on a floor. The
 * tests build a camera, project known world points through the resulting matrix and look at where
 * they land in clip space or in texels. Several rest on the texel grid staying fixed to the world,
 * since shadow edges would otherwise shimmer while the car drives.
 */
#include "engine/render/sun_shadow_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine::render {
namespace {

constexpr int kMapPx = 1024;
constexpr float kAspect = 16.0f / 9.0f;
const glm::vec3 kToSun = glm::normalize(glm::vec3(0.6f, 0.62f, -0.45f));

// The camera sits 7 m behind the car and 3 m up, aimed 1 m above the car's origin. Heading 0 gives
// the offset (0, 3, -7), so the view faces +z.
CameraView ChaseView(glm::vec3 car, float heading_rad) {
    CameraView view;
    const glm::vec3 behind(-std::sin(heading_rad) * 7.0f, 3.0f, -std::cos(heading_rad) * 7.0f);
    view.position = car + behind;
    view.rotation = LookRotation(view.position, car + glm::vec3(0.0f, 1.0f, 0.0f));
    return view;
}

// Where a world point lands on the map, in texels.
glm::vec2 TexelOf(const SunShadowFit& fit, glm::vec3 world) {
    // There is no divide by w because sunlight is projected in parallel, which leaves w at 1. Clip
    // -1..1 becomes 0..1024, so a clip x of 0 is texel 512.
    const glm::vec4 clip = fit.view_proj * glm::vec4(world, 1.0f);
    return (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(kMapPx);
}

TEST(SunShadowFit, AFixedPointMovesOverTheMapInWholeTexelsAsTheCarDrives) {
    const glm::vec3 post(3.0f, 0.0f, 8.0f);
    const SunShadowFit first =
        FitSunShadow(ChaseView({0.0f, 0.0f, 0.0f}, 0.0f), kAspect, kToSun, 30.0f, kMapPx, 40.0f);
    const glm::vec2 start = TexelOf(first, post);
    for (int step = 1; step <= 40; ++step) {
        // A map that followed the car exactly would shift the post by arbitrary fractions of a
        // texel at these steps.
        const glm::vec3 car(0.037f * step, 0.0f, 0.113f * step);
        const SunShadowFit fit =
            FitSunShadow(ChaseView(car, 0.0f), kAspect, kToSun, 30.0f, kMapPx, 40.0f);
        // If the texel size changed, the two positions would be measured on different grids and
        // their difference would mean nothing.
        EXPECT_FLOAT_EQ(fit.texel_m, first.texel_m) << step;
        const glm::vec2 moved = TexelOf(fit, post) - start;
        // Only the gap to the nearest whole number counts: a move of 3.01 texels passes, one of
        // 3.4 fails.
        EXPECT_NEAR(moved.x, std::round(moved.x), 0.02f) << step;
        EXPECT_NEAR(moved.y, std::round(moved.y), 0.02f) << step;
    }
}

// Turning the camera must not change the size of the framed area, or the texels would grow and
// shrink as the car steers.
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
        // Scaling the forward vector by (20, 0, 20) drops its height, which keeps the second point
        // on the ground. The view is tilted down, so that point is really about 19.2 m ahead.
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

// Moving a point along the sun's direction may change its depth only. Both points then share a
// texel, and the smaller z marks the one that casts the shadow.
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

TEST(SunShadowFit, TheMapHoldsTheFitOnItsTexelsAndStaysPutWhileTheCarDrivesAStep) {
    // The map is 256 texels wider than the fit, 1280 against 1024, and that slack lets the fit
    // wander before the map has to follow.
    constexpr int kMarginPx = kMapPx / 4;
    const glm::vec3 post(3.0f, 0.0f, 8.0f);
    int map_moves = 0;
    int fit_moves = 0;
    SunShadowFit last_fit;
    SunShadowMap last_map;
    for (int step = 0; step <= 40; ++step) {
        const glm::vec3 car(0.037f * step, 0.0f, 0.113f * step);
        const SunShadowFit fit =
            FitSunShadow(ChaseView(car, 0.2f), kAspect, kToSun, 30.0f, kMapPx, 40.0f);
        const SunShadowMap map = CoverSunShadow(fit, kMapPx, kMarginPx);
        ASSERT_EQ(map.size_px, kMapPx + kMarginPx);
        // Every corner of the fit's box lies in the map.
        const glm::mat4 fit_to_world = glm::inverse(fit.view_proj);
        // Each bit of i picks the sign of one axis, so i = 5 gives the corner (1, -1, 1).
        for (int i = 0; i < 8; ++i) {
            const glm::vec4 corner((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f,
                                   (i & 4) ? 1.0f : -1.0f, 1.0f);
            const glm::vec4 in_map = map.view_proj * (fit_to_world * corner);
            for (int axis = 0; axis < 3; ++axis) {
                // The small slack absorbs rounding from the inverse matrix, since a fit's corner
                // may lie right on the map's edge.
                EXPECT_LE(std::abs(in_map[axis] / in_map.w), 1.0f + 1e-4f)
                    << step << " corner " << i;
            }
        }
        // The same texels: a point lies a whole number of texels apart in the two.
        const glm::vec4 clip = map.view_proj * glm::vec4(post, 1.0f);
        const glm::vec2 in_map = (glm::vec2(clip) * 0.5f + 0.5f) * static_cast<float>(map.size_px);
        const glm::vec2 apart = in_map - TexelOf(fit, post);
        EXPECT_NEAR(apart.x, std::round(apart.x), 0.02f) << step;
        EXPECT_NEAR(apart.y, std::round(apart.y), 0.02f) << step;
        // Step 0 has no earlier matrices to compare with, so 41 steps give 40 comparisons.
        if (step > 0) {
            fit_moves += fit.view_proj != last_fit.view_proj ? 1 : 0;
            map_moves += map.view_proj != last_map.view_proj ? 1 : 0;
        }
        last_fit = fit;
        last_map = map;
    }
    EXPECT_GT(fit_moves, 30) << "the fit follows the car texel by texel";
    EXPECT_LE(map_moves, 2) << "the map moves a quarter of its side at a time";
}

TEST(SunShadowFit, AViewLookingDownOntoTheFloorGetsAMapAsSmallAsWhatItSees) {
    EXPECT_EQ(ShadowDistanceAbove(ChaseView({0.0f, 0.0f, 0.0f}, 0.0f), kAspect, 30.0f, 0.0f), 30.0f)
        << "a view reaching over the horizon keeps the whole distance";

    // This camera looks down at about 64 degrees, so even the rays through the top corners of the
    // picture meet the floor.
    CameraView above;
    above.lens.fieldOfView_deg = 40.0f;
    above.position = {2.6f, 7.5f, 2.2f};
    above.rotation = LookRotation(above.position, {0.0f, 0.4f, 0.0f});
    const float seen_m = ShadowDistanceAbove(above, kAspect, 30.0f, 0.0f);
    EXPECT_LT(seen_m, 20.0f);
    EXPECT_GT(ShadowDistanceAbove(above, kAspect, 30.0f, -5.0f), seen_m)
        << "a lower floor is seen farther";
    const SunShadowFit chase =
        FitSunShadow(ChaseView({0.0f, 0.0f, 0.0f}, 0.0f), kAspect, kToSun, 30.0f, kMapPx, 40.0f);
    // The distance just measured replaces the usual 30 m, and the smaller framed area spread over
    // the same 1024 texels makes each one finer.
    const SunShadowFit fit = FitSunShadow(above, kAspect, kToSun, seen_m, kMapPx, 40.0f);
    EXPECT_LT(fit.texel_m, chase.texel_m * 0.5f)
        << "finer texels: no stair-stepped edges from above";
    // The ground at every corner of the picture still lies in the map.
    const glm::mat4 inverse = glm::inverse(ProjectionMatrix(above, kAspect) * ViewMatrix(above));
    for (int i = 0; i < 4; ++i) {
        // This is a corner of the picture on the far plane. The projection is a perspective one,
        // so the divide by w is needed here; only the direction from the camera is used
        // afterwards.
        const glm::vec4 far =
            inverse * glm::vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, 1.0f, 1.0f);
        const glm::vec3 direction = glm::normalize(glm::vec3(far) / far.w - above.position);
        // The ray is stretched until its drop equals the camera's height: with a direction.y of
        // -0.75, the 7.5 m are covered after 10 m. It holds only for rays that point downwards.
        const glm::vec3 ground = above.position + direction * (-above.position.y / direction.y);
        const glm::vec4 clip = fit.view_proj * glm::vec4(ground, 1.0f);
        EXPECT_LE(std::abs(clip.x), 1.0f) << i;
        EXPECT_LE(std::abs(clip.y), 1.0f) << i;
        EXPECT_LE(std::abs(clip.z), 1.0f) << i;
    }
}

}  // namespace
}  // namespace engine::render
