// The rim of a level holds: the real scene of one level per list, its car set at the start
// position facing each edge in turn and driven flat out by the throttle key for 15 s. The fence
// round a tricky level is seen through: above its kerb only thin posts and a rail are solid.

#include "game/scenes/level_boundary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/render_data.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "game/content_paths.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/scenes/scenery_assets.h"
#include "game/tools/game_systems.h"
#include "game/tools/play_request.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

constexpr double kFrame = testing::kLevelFrame_s;
constexpr float kPi = 3.14159265f;

// One level to drive in: its list and its place in that list.
struct Case {
    LevelListKind list;
    int index;
};

class LevelBoundaryTest : public ::testing::TestWithParam<Case> {};

// Each heading gets a run of its own. The car's position is checked on every frame, and the place
// where it ends up tells whether the run tested the rim at all.
TEST_P(LevelBoundaryTest, ACarDrivenFlatOutAtEachEdgeStopsAtTheRim) {
    const auto [list, index] = GetParam();
    const LevelPlan& plan = *testing::ShippedContent().Slot(list, index).plan;
    // The ground is a rectangle in x and z, so the y of these two corners holds world z.
    const glm::vec2 lo = plan.ground.center - plan.ground.size * 0.5f;
    const glm::vec2 hi = plan.ground.center + plan.ground.size * 0.5f;
    const float rim = BoundaryLookFor(list).thickness_m;
    engine::log::SetQuiet(true);
    int stoppedByTheRim = 0;
    // Turned about +Y by these angles, +z becomes +z, +x, -z and -x: one run toward each side.
    for (float headingDeg : {0.0f, 90.0f, 180.0f, -90.0f}) {
        SCOPED_TRACE("heading " + std::to_string(headingDeg));
        engine::input::InputState input;
        // A fresh level for each heading, so nothing carries over from the last run. The input is
        // declared before the engine that is given its address, and so outlives it.
        auto engine = testing::StartLevel({list, index}, &input);
        auto* car = engine->FindObjectOfType<pkg::vehicle::CarController>();
        ASSERT_TRUE(car && car->vehicle());
        car->vehicle()->PlaceAt({plan.car.start_position,
                                 glm::angleAxis(headingDeg * kPi / 180.0f, glm::vec3(0, 1, 0))});
        glm::vec3 at{};
        for (int frame = 0; frame < 15 * 30; ++frame) {
            input.BeginFrame();
            // Pressed once and never released, so the throttle stays down for all 450 frames.
            if (frame == 0) input.KeyDown(engine::input::Key::Up);
            engine->Frame(kFrame);
            at = car->vehicle()->Pose().position;
            // The position may pass the ground's edge by less than the rim's thickness. Checking
            // every frame also catches a car that gets out and comes back, and a NaN position
            // fails too, since its comparisons are false.
            ASSERT_TRUE(at.x > lo.x - rim && at.x < hi.x + rim && at.z > lo.y - rim &&
                        at.z < hi.y + rim)
                << "left the ground at (" << at.x << ", " << at.z << ") after " << frame
                << " frames";
        }
        // Distance to the nearest of the four edges, negative if the car's position is past one.
        // With edges at -20 and 20, a car at x = 18 is 2 m away and counts as having reached the
        // rim.
        const float toEdge = std::min({at.x - lo.x, hi.x - at.x, at.z - lo.y, hi.y - at.z});
        if (toEdge < 3.0f) ++stoppedByTheRim;  // else an obstacle on the way stopped it first
    }
    engine::log::SetQuiet(false);
    EXPECT_GT(stoppedByTheRim, 0)
        << "no run reached the rim: the test shows nothing for this level";
}

TEST(LevelFence, IsSeenThroughAboveItsKerb) {
    std::unique_ptr<engine::Engine> engine = testing::StartLevel({LevelListKind::Tricky, 0});
    int pieces = 0;
    for (const auto* r : engine->FindObjectsOfType<engine::MeshRenderer>()) {
        const engine::GameObject& part = r->gameObject();
        if (!part.parent() || part.parent()->name() != "Boundary") continue;
        SCOPED_TRACE(part.name());
        // The height of the part's top above the boundary's origin: its middle plus half its
        // height.
        const float top = part.transform().localPosition.y + r->size.y / 2;
        if (part.name() == "Wire") {
            ++pieces;
            EXPECT_TRUE(r->sharedMaterial()->blended());
            EXPECT_EQ(r->sharedMaterial()->mainTexture, scenery::kChainLink);
            EXPECT_FALSE(r->castShadows) << "a wire mesh casts no solid shadow";
            EXPECT_GT(top, 1.0f) << "as tall as a fence";
        } else if (part.name() != "FootShade" && top > 0.2f) {
            EXPECT_FALSE(r->sharedMaterial()->blended());
            // The smaller of width and depth is limited, so a rail may be as long as the side it
            // runs along, but a solid wall thicker than 0.1 fails.
            EXPECT_LE(std::min(r->size.x, r->size.z), 0.1f)
                << "solid above the kerb: only posts and rails";
        }
    }
    EXPECT_EQ(pieces, 4) << "a wire panel along each side";
}

INSTANTIATE_TEST_SUITE_P(
    OneLevelPerList, LevelBoundaryTest,
    ::testing::Values(Case{LevelListKind::Easy, 1}, Case{LevelListKind::Medium, 3},
                      Case{LevelListKind::Hard, 0}, Case{LevelListKind::Multi, 0},
                      Case{LevelListKind::Tricky, 1}),
    [](const ::testing::TestParamInfo<Case>& p) {
        // The list's name and the index run together, because gtest takes only letters, digits and
        // underscores here and needs each name to be unique.
        return std::string(ToString(p.param.list)) + std::to_string(p.param.index);
    });

}  // namespace
}  // namespace game
