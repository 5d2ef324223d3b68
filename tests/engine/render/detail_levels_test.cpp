/*
 * Checks that a mesh's share of the view's height follows from its distance and radius, and that
 * the share, together with the level now in use, picks how detailed a version to draw.
 */
#include "engine/render/detail_levels.h"

#include <gtest/gtest.h>

#include <array>

namespace engine::render {
namespace {

TEST(DetailLevels, ALevelTakesOverBelowItsShareAndGivesWayOnlyPastTheMargin) {
    // Entry i is the share below which level i + 1 takes over. Going back takes more than reaching
    // it again: from level 1, 0.22 still stays but 0.26 returns to the mesh.
    const std::array<float, 2> below{0.2f, 0.05f};
    struct Case {
        int current;
        float share;
        int expected;
        const char* why;
    };
    for (const Case c : {Case{0, 0.5f, 0, "big: the mesh itself"},
                         Case{0, 0.19f, 1, "below the first share"},
                         Case{0, 0.01f, 2, "below both: straight to the simplest"},
                         Case{1, 0.22f, 1, "just above its share: stays, inside the margin"},
                         Case{1, 0.26f, 0, "past the margin: back to the mesh"},
                         Case{2, 0.06f, 2, "the simplest stays inside its margin"},
                         Case{2, 0.3f, 0, "close up again: straight back to the mesh"},
                         Case{5, 0.5f, 0, "a level past the list counts as the simplest"}})
        EXPECT_EQ(PickDetailLevel(c.current, c.share, below), c.expected) << c.why;
    EXPECT_EQ(PickDetailLevel(0, 0.01f, {}), 0) << "no simpler versions";
}

TEST(DetailLevels, TheShareHalvesWithDistanceButNotInAnOrthographicView) {
    CameraView view;
    view.lens.fieldOfView_deg = 90.0f;  // half the view's height is as far as the distance
    // The share is the radius over half the view's height at that distance: 1 / 10, then 1 / 20.
    EXPECT_NEAR(ScreenHeightShare(view, 10.0f, 1.0f), 0.1f, 1e-5f);
    EXPECT_NEAR(ScreenHeightShare(view, 20.0f, 1.0f), 0.05f, 1e-5f);
    // The distance counts as at least the radius, so the share is 1 / 1 rather than 1 / 0.2 = 5.
    EXPECT_NEAR(ScreenHeightShare(view, 0.2f, 1.0f), 1.0f, 1e-5f) << "inside it: as near as its radius";
    view.lens.orthographic = true;
    view.lens.orthographicSize = 5.0f;
    // Here orthographicSize is the half height, so the share is 1 / 5 at every distance.
    EXPECT_NEAR(ScreenHeightShare(view, 10.0f, 1.0f), 0.2f, 1e-5f);
    EXPECT_NEAR(ScreenHeightShare(view, 90.0f, 1.0f), 0.2f, 1e-5f);
}

}  // namespace
}  // namespace engine::render
