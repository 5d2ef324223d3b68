#include "engine/render/scene_culling_internal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera.h"

namespace engine::render {
namespace {

TEST(SceneCulling, FrustumKeepsWhatTheCameraSees) {
    Camera camera;
    camera.position = {0.0f, 0.0f, 0.0f};
    camera.rotation = LookRotation(camera.position, {0.0f, 0.0f, 10.0f});
    const Frustum frustum(ProjectionMatrix(camera, 16.0f / 9.0f) * ViewMatrix(camera));
    EXPECT_TRUE(frustum.Touches({{0.0f, 0.0f, 10.0f}, 0.5f}));
    EXPECT_FALSE(frustum.Touches({{0.0f, 0.0f, -10.0f}, 0.5f})) << "behind";
    EXPECT_FALSE(frustum.Touches({{40.0f, 0.0f, 10.0f}, 1.0f})) << "far to the side";
    EXPECT_TRUE(frustum.Touches({{40.0f, 0.0f, 10.0f}, 35.0f})) << "a big sphere pokes in";
    EXPECT_FALSE(frustum.Touches({{0.0f, 0.0f, 900.0f}, 1.0f})) << "past the far plane";
}

TEST(SceneCulling, SpheresFollowTheWorldMatrix) {
    const glm::mat4 world = glm::scale(glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f}), {1.0f, 3.0f, 1.0f});
    const Sphere s = TransformSphere({{0.0f, 1.0f, 0.0f}, 2.0f}, world);
    EXPECT_EQ(s.centre, glm::vec3(5.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(s.radius, 6.0f);
}

TEST(SceneCulling, ItemsGetTheLightsThatReachThemNearestFirstWhenCrowded) {
    LocalLight lamp;  // a street lamp shining down from 6 m
    lamp.position = {0.0f, 6.0f, 0.0f};
    lamp.range = 14.0f;
    lamp.spot_inner_deg = 35.0f;
    lamp.spot_outer_deg = 65.0f;
    LocalLight bulb;  // a point light far away
    bulb.position = {100.0f, 1.0f, 0.0f};
    bulb.range = 5.0f;
    std::vector<LocalLight> lights = {lamp, bulb};
    std::vector<int> picked;
    PickLights(lights, {{3.0f, 0.0f, 0.0f}, 1.0f}, 8, picked);
    EXPECT_EQ(picked, std::vector<int>{0});
    PickLights(lights, {{0.0f, 19.0f, 0.0f}, 1.0f}, 8, picked);
    EXPECT_TRUE(picked.empty()) << "above the lamp, outside its downward cone, though within range of its bulb";

    const Sphere cone = LightBounds(lamp);
    EXPECT_LT(cone.radius, lamp.range);
    EXPECT_LT(cone.centre.y, lamp.position.y);

    std::vector<LocalLight> crowd(12, bulb);
    for (int i = 0; i < 12; ++i) {
        crowd[static_cast<std::size_t>(i)].position = {static_cast<float>(12 - i), 0.0f, 0.0f};
        crowd[static_cast<std::size_t>(i)].range = 20.0f;
    }
    PickLights(crowd, {{0.0f, 0.0f, 0.0f}, 1.0f}, 4, picked);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{8, 9, 10, 11})) << "the four nearest";
}

}  // namespace
}  // namespace engine::render
