#include "engine/render/still_casters.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {
namespace {

constexpr int kSettle = 4;
const MeshId kBox{1};
const MeshId kCar{2};
const glm::mat4 kMapHere = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 50.0f);

glm::mat4 At(float x) {
    return glm::translate(glm::mat4(1.0f), {x, 0.0f, 0.0f});
}

// One frame: the box stands at `box_x`, the car drives to `car_x`; returns whether the kept map
// must be drawn again, and which of the two count as still.
struct Frame {
    bool redraw;
    bool box_still;
    bool car_still;
};
Frame Step(StillCasters& casters, float box_x, float car_x, const glm::mat4& map = kMapHere,
           bool box_in_map = true) {
    casters.BeginFrame();
    const bool box = casters.Offer(kBox, At(box_x), box_in_map);
    const bool car = casters.Offer(kCar, At(car_x), true);
    return {casters.EndFrame(map, 1280), box, car};
}

TEST(StillCasters, ACasterJoinsTheKeptMapOnceSettledAndAMovingOneNever) {
    StillCasters casters(kSettle);
    EXPECT_TRUE(Step(casters, 0.0f, 0.0f).redraw) << "nothing is kept at first";
    for (int frame = 2; frame < kSettle; ++frame) {
        const Frame f = Step(casters, 0.0f, 0.1f * frame);
        EXPECT_FALSE(f.box_still) << frame;
        EXPECT_FALSE(f.redraw) << frame << ": an empty kept map holds while nothing settles";
    }
    const Frame settled = Step(casters, 0.0f, 1.0f);
    EXPECT_TRUE(settled.box_still);
    EXPECT_FALSE(settled.car_still);
    EXPECT_TRUE(settled.redraw) << "the box joined";
    for (int frame = 0; frame < 3 * kSettle; ++frame) {
        const Frame f = Step(casters, 0.0f, 2.0f + 0.1f * frame);
        EXPECT_FALSE(f.redraw) << frame << ": the car drives over the kept map";
        EXPECT_FALSE(f.car_still) << frame;
    }
}

TEST(StillCasters, TheKeptMapIsDrawnAgainWhenWhatItHoldsOrWhereItLiesChanges) {
    struct Case {
        const char* what;
        float box_x;
        glm::mat4 map;
        bool box_in_map;
        bool forget;
    };
    const Case cases[] = {
        {"a still caster moves", 0.5f, kMapHere, true, false},
        {"the map moves", 0.0f, glm::translate(kMapHere, {2.0f, 0.0f, 0.0f}), true, false},
        {"a still caster leaves the map", 0.0f, kMapHere, false, false},
        {"the kept map was lost", 0.0f, kMapHere, true, true},
    };
    for (const Case& c : cases) {
        StillCasters casters(kSettle);
        for (int frame = 0; frame < kSettle + 1; ++frame) Step(casters, 0.0f, 0.1f * frame);
        ASSERT_FALSE(Step(casters, 0.0f, 5.0f).redraw) << c.what;
        if (c.forget) casters.Forget();
        const Frame changed = Step(casters, c.box_x, 6.0f, c.map, c.box_in_map);
        EXPECT_TRUE(changed.redraw) << c.what;
        const Frame next = Step(casters, c.box_x, 7.0f, c.map, c.box_in_map);
        if (c.box_x == 0.0f) {
            EXPECT_FALSE(next.redraw) << c.what << ": the map drawn again holds";
        } else {
            EXPECT_FALSE(next.box_still)
                << c.what << ": moved, it is drawn each frame until it settles again";
        }
    }
}

}  // namespace
}  // namespace engine::render
