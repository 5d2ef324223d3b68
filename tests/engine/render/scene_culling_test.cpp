/*
 * Checks the decisions made before drawing: which spheres touch the view, which lights an item
 * gets, in what order opaque items are drawn and which boxes are hidden. Plain bounds and
 * hand-placed cameras let the expected results follow from simple geometry. Occlusion needs its
 * calls in order: Reset takes the occluders and the camera, and Hides then answers for items
 * against them.
 */
#include "engine/render/scene_culling_internal.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_view.h"

namespace engine::render {
namespace {

TEST(SceneCulling, FrustumKeepsWhatTheCameraSees) {
    CameraView camera;
    camera.position = {0.0f, 0.0f, 0.0f};
    camera.rotation = LookRotation(camera.position, {0.0f, 0.0f, 10.0f});
    // The view matrix applies first and the projection second, so the frustum can be asked about
    // spheres given in world space.
    const Frustum frustum(ProjectionMatrix(camera, 16.0f / 9.0f) * ViewMatrix(camera));
    EXPECT_TRUE(frustum.Touches({{0.0f, 0.0f, 10.0f}, 0.5f}));
    EXPECT_FALSE(frustum.Touches({{0.0f, 0.0f, -10.0f}, 0.5f})) << "behind";
    EXPECT_FALSE(frustum.Touches({{40.0f, 0.0f, 10.0f}, 1.0f})) << "far to the side";
    EXPECT_TRUE(frustum.Touches({{40.0f, 0.0f, 10.0f}, 35.0f})) << "a big sphere pokes in";
    EXPECT_FALSE(frustum.Touches({{0.0f, 0.0f, 900.0f}, 1.0f})) << "past the far plane";
}

TEST(SceneCulling, SpheresFollowTheWorldMatrix) {
    // The scale applies before the move: the centre's y goes from 1 to 3 and its x from 0 to 5.
    // The radius takes the largest axis scale, 2 * 3 = 6, so the sphere still covers the stretched
    // item.
    const glm::mat4 world = glm::scale(glm::translate(glm::mat4(1.0f), {5.0f, 0.0f, 0.0f}), {1.0f, 3.0f, 1.0f});
    const Sphere s = TransformSphere({{0.0f, 1.0f, 0.0f}, 2.0f}, world);
    EXPECT_EQ(s.centre, glm::vec3(5.0f, 3.0f, 0.0f));
    EXPECT_FLOAT_EQ(s.radius, 6.0f);
}

// A box round a centre, for items and lights' targets.
Bounds Around(glm::vec3 centre, glm::vec3 half) { return {centre - half, centre + half}; }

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
    PickLights(lights, Around({3.0f, 0.0f, 0.0f}, glm::vec3(1.0f)), 8, picked);
    EXPECT_EQ(picked, std::vector<int>{0});
    // The box's underside is 12 m above the lamp, within its 14 m range, so the angle alone rules
    // it out. picked still holds the last result here, so PickLights has to clear it.
    PickLights(lights, Around({0.0f, 19.0f, 0.0f}, glm::vec3(1.0f)), 8, picked);
    EXPECT_TRUE(picked.empty()) << "above the lamp, outside its downward cone, though within range of its bulb";

    const Sphere cone = LightBounds(lamp);
    EXPECT_LT(cone.radius, lamp.range);
    EXPECT_LT(cone.centre.y, lamp.position.y);

    std::vector<LocalLight> crowd(12, bulb);
    for (int i = 0; i < 12; ++i) {
        // Light i stands at x = 12 - i, so indices 8 to 11 are at 4, 3, 2 and 1 m. All twelve are
        // within reach, and the limit decides.
        crowd[static_cast<std::size_t>(i)].position = {static_cast<float>(12 - i), 0.0f, 0.0f};
        crowd[static_cast<std::size_t>(i)].range = 20.0f;
    }
    PickLights(crowd, Around(glm::vec3(0.0f), glm::vec3(1.0f)), 4, picked);
    std::sort(picked.begin(), picked.end());
    EXPECT_EQ(picked, (std::vector<int>{8, 9, 10, 11})) << "the four nearest";
}

TEST(SceneCulling, ALongItemKeepsTheLampOverItsEndAndNoLampOutOfReach) {
    // A 40 m row of kerbs merged into one item; its middle is 19 m from the lamp over its far end.
    const Bounds kerbs{{0.0f, 0.0f, 0.0f}, {40.0f, 0.2f, 1.0f}};
    LocalLight end_lamp;
    end_lamp.position = {39.0f, 3.0f, 0.5f};
    end_lamp.range = 8.0f;
    // Measured to the box these are about 6.2 m away and the end lamp 2.8 m. Measured to its
    // middle, the end lamp would come last of the five, at 19 m.
    std::vector<LocalLight> lights(4, end_lamp);  // four dimmer lamps by the middle, 6 m off to the side
    for (int i = 0; i < 4; ++i) lights[static_cast<std::size_t>(i)].position = {18.0f + i, 3.0f, 6.5f};
    lights.push_back(end_lamp);
    // The row's bounding sphere has a radius of 20 m and would take this lamp in, which is why
    // reach is measured to the box.
    LocalLight beyond = end_lamp;  // its range ends 7 m short of the row, however near its middle
    beyond.position = {20.0f, 3.0f, 15.0f};
    lights.push_back(beyond);
    LocalLight faint = end_lamp;  // reaches the row's near edge with 2% of its range to spare
    faint.position = {10.0f, 0.1f, 1.0f + 0.98f * faint.range};
    lights.push_back(faint);

    std::vector<int> picked;
    PickLights(lights, kerbs, 8, picked);
    EXPECT_EQ(picked, (std::vector<int>{0, 1, 2, 3, 4}))
        << "all that reach the box, not its bounding sphere, and light it more than faintly";
    PickLights(lights, kerbs, 4, picked);
    EXPECT_NE(std::find(picked.begin(), picked.end(), 4), picked.end()) << "the end lamp lights the box the most";
    EXPECT_EQ(picked.size(), 4u);
}

TEST(SceneCulling, FlatWideItemsAreDrawnAfterTheRestNearestInHeightFirst) {
    const glm::vec3 camera{0.0f, 2.0f, 0.0f}, forward{0.0f, -0.3f, 0.95f};
    // A lower value is drawn earlier.
    auto order = [&](const Bounds& box) {
        return OpaqueOrder(box, {box.Centre(), glm::length(box.Size()) * 0.5f}, camera, forward);
    };
    const Bounds near_car = Around({0.0f, 0.7f, 6.0f}, {0.9f, 0.7f, 2.1f});
    const Bounds far_car = Around({0.0f, 0.7f, 40.0f}, {0.9f, 0.7f, 2.1f});
    const Bounds ground{{-20.0f, 0.0f, -20.0f}, {20.0f, 0.0f, 20.0f}};
    // Depth along the view would put this quarter first, since its centre at x = z = -150 is
    // behind the camera. Its height from the camera, 2.03 m against the ground's 2 m, puts it
    // last.
    const Bounds field_quarter{{-300.0f, -0.03f, -300.0f}, {0.0f, -0.03f, 0.0f}};  // centred far behind
    const Bounds ceiling{{-20.0f, 3.2f, -20.0f}, {20.0f, 3.5f, 20.0f}};
    EXPECT_LT(order(near_car), order(far_car));
    EXPECT_LT(order(far_car), order(ground)) << "whatever stands on the ground hides some of it";
    EXPECT_LT(order(ground), order(field_quarter)) << "the ground hides the field under it";
    EXPECT_LT(order(ceiling), order(ground)) << "the slab overhead is 1.2 m away, the ground 2 m";
}

// A garage storey: a 40 x 40 m slab from 3.2 m to 3.5 m up, seen from a car on the floor below.
struct Garage {
    Occluder slab{{0.0f, 3.35f, 0.0f}, glm::mat3(1.0f), {20.0f, 0.15f, 20.0f}};
    Occlusion occlusion;
    bool Hidden(glm::vec3 camera, const Bounds& item, float margin = 0.2f) {
        // Reset runs on each call, so the cases below share nothing but the slab.
        occlusion.Reset({slab}, camera, margin);
        return occlusion.Hides(TransformBox(item, glm::mat4(1.0f)));
    }
};

TEST(SceneCulling, ASlabHidesTheStoreysPastItAndNothingItDoesNotCover) {
    Garage g;
    const glm::vec3 below{0.0f, 1.5f, -10.0f};
    const glm::vec3 above{0.0f, 5.0f, -10.0f};
    const Bounds car_upstairs = Around({5.0f, 4.2f, 10.0f}, {0.9f, 0.7f, 2.1f});
    const Bounds car_downstairs = Around({5.0f, 0.7f, 10.0f}, {0.9f, 0.7f, 2.1f});
    // From x = 25 the line to the car's corner at x = 19.9, y = 4.9 is at x = 22.45 when it
    // reaches the height of the slab's underside, 3.2 m. That is past the slab's edge at 20, so
    // the car shows. The last camera is 0.1 m below the slab, inside the 0.2 m margin, so the slab
    // hides nothing.
    struct Case {
        const char* what;
        glm::vec3 camera;
        Bounds item;
        bool hidden;
    } cases[] = {
        {"a car on the storey above", below, car_upstairs, true},
        {"a car on the camera's own floor", below, car_downstairs, false},
        {"from upstairs, a car on the floor below", above, car_downstairs, true},
        {"a car on the storey above but past the slab's edge", below, Around({25.0f, 4.2f, 10.0f}, {0.9f, 0.7f, 2.1f}), false},
        {"a car above by the edge, seen past it from outside", {25.0f, 1.5f, 10.0f}, Around({19.0f, 4.2f, 10.0f}, {0.9f, 0.7f, 2.1f}), false},
        {"the same car from inside", {15.0f, 1.5f, 10.0f}, Around({19.0f, 4.2f, 10.0f}, {0.9f, 0.7f, 2.1f}), true},
        {"a pillar through the slab", below, Around({0.0f, 1.75f, 5.0f}, {0.3f, 1.75f, 0.3f}), false},
        {"the slab itself", below, Around(g.slab.centre, g.slab.half_extents), false},
        {"a car above, the camera almost touching the slab", {0.0f, 3.1f, -10.0f}, car_upstairs, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.Hidden(c.camera, c.item), c.hidden) << c.what;
    }
}

TEST(SceneCulling, ATurnedWallHidesWhatIsBehindIt) {
    // A 10 m wall turned 90 degrees about Y: it runs along X.
    Occluder wall{{0.0f, 1.5f, 10.0f}, glm::mat3(glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {0, 1, 0})),
                  {0.15f, 1.5f, 5.0f}};
    Occlusion occlusion;
    occlusion.Reset({wall}, {0.0f, 1.0f, 0.0f}, 0.2f);
    EXPECT_TRUE(occlusion.Hides(TransformBox(Around({0.0f, 0.5f, 14.0f}, glm::vec3(0.5f)), glm::mat4(1.0f))));
    // This box's top is at y = 4. The line to it from y = 1 passes z = 10 at 3.1 to 3.2 m, just
    // over the 3 m wall.
    EXPECT_FALSE(occlusion.Hides(TransformBox(Around({0.0f, 3.5f, 14.0f}, glm::vec3(0.5f)), glm::mat4(1.0f))))
        << "seen over the top";
    EXPECT_FALSE(occlusion.Hides(TransformBox(Around({0.0f, 0.5f, 6.0f}, glm::vec3(0.5f)), glm::mat4(1.0f))))
        << "in front of it";
}

}  // namespace
}  // namespace engine::render
