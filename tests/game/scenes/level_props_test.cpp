// A fuel canopy in a real level: its posts stand where the level checks put them (the reference
// routes are checked against those), and they are solid: a car driven at one stops there with a
// knock, while the bare island beside it lets a car roll over.

#include "game/scenes/level_props.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "engine/physics/collider_components.h"
#include "game/content_paths.h"
#include "game/gameplay/level_file_geometry.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/tools/game_systems.h"
#include "game/tools/play_request.h"
#include "packages/vehicle/bump_sensor.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle.h"
#include "tests/game/scenes/level_start_support.h"

namespace game {
namespace {

constexpr double kFrame = testing::kLevelFrame_s;

class CanopyTest : public ::testing::Test {
  protected:
    void Play(LevelListKind list, int index) {
        engine::log::SetQuiet(true);
        engine = testing::StartLevel({list, index}, &input);
        car = engine->FindObjectOfType<pkg::vehicle::CarController>();
        plan = &*testing::ShippedContent().Slot(list, index).plan;
        engine::log::SetQuiet(false);
    }
    // The canopy posts' colliders in the playing level.
    std::vector<const engine::physics::BoxCollider*> CanopyPosts() const {
        std::vector<const engine::physics::BoxCollider*> posts;
        const engine::GameObject& root = *car->gameObject().parent();
        for (const auto* c : root.GetComponentsInChildren<engine::physics::BoxCollider>()) {
            const engine::GameObject& o = c->gameObject();
            if (o.name() == "Pillar" && o.parent() && o.parent()->name() == "canopy")
                posts.push_back(c);
        }
        return posts;
    }
    // Drives flat out from `from` facing `headingDeg` for `seconds`; returns the farthest the car's
    // centre got along that heading. The throttle stays held from the first drive on.
    float DriveFrom(glm::vec3 from, float headingDeg, float seconds) {
        const glm::quat facing = glm::angleAxis(glm::radians(headingDeg), glm::vec3(0, 1, 0));
        car->vehicle()->PlaceAt({from, facing});
        const glm::vec3 ahead = facing * glm::vec3(0, 0, 1);
        float farthest = 0;
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            input.BeginFrame();
            if (frame == 0) input.KeyDown(engine::input::Key::Up);
            engine->Frame(kFrame);
            farthest = std::max(farthest, glm::dot(car->vehicle()->Pose().position - from, ahead));
        }
        return farthest;
    }
    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;
    pkg::vehicle::CarController* car = nullptr;
    const LevelPlan* plan = nullptr;
};

TEST_F(CanopyTest, PostsStandWhereTheLevelChecksExpectThemAndAreSolid) {
    Play(LevelListKind::Easy, 4);  // two canopies, one turned 90 degrees
    ASSERT_TRUE(car && plan);
    std::vector<SolidBox> expected;
    for (const PropRecord& prop : plan->props)
        if (prop.kind == PropKind::Canopy)
            for (const SolidBox& post : PropSolids(prop)) expected.push_back(post);
    const auto posts = CanopyPosts();
    ASSERT_EQ(posts.size(), expected.size());
    ASSERT_EQ(expected.size(), 4u);
    for (const SolidBox& want : expected) {
        const auto at = std::find_if(posts.begin(), posts.end(), [&](const auto* post) {
            const glm::vec3 p = post->gameObject().transform().position();
            return glm::length(glm::vec2(p.x, p.z) - want.center) < 0.01f;
        });
        ASSERT_NE(at, posts.end())
            << "no post at (" << want.center.x << ", " << want.center.y << ")";
        EXPECT_FALSE((*at)->queryOnly) << "a car would drive through it";
        EXPECT_NEAR((*at)->size.x, want.half_size.x * 2, 1e-4f);
        EXPECT_NEAR((*at)->size.y, want.top - want.bottom, 1e-4f);
    }
}

TEST_F(CanopyTest, ACarDrivenAtAPostStopsThereWithAKnockButRollsOverTheBareIsland) {
    Play(LevelListKind::Easy, 0);  // one island along z at x = 3.2, its canopy over it
    ASSERT_TRUE(car && plan);
    const auto canopy =
        std::find_if(plan->props.begin(), plan->props.end(),
                     [](const PropRecord& p) { return p.kind == PropKind::Canopy; });
    ASSERT_NE(canopy, plan->props.end());
    const glm::vec3 middle = canopy->position;
    const auto* bumps = engine->FindObjectOfType<pkg::vehicle::BumpSensor>();
    ASSERT_TRUE(bumps);

    // Across the island between the pumps: only the kerb is in the way.
    const float across = DriveFrom({middle.x - 9, 0, middle.z}, 90, 4);
    EXPECT_GT(across, 14.0f) << "the car should have crossed the island";

    // Across its end, through a post: the nose stops at the post.
    const int knocksBefore = bumps->hits();
    const float start = middle.x - 9;
    const float atPost = DriveFrom({start, 0, middle.z + kCanopyPostAlong_m}, 90, 3);
    const float noseAtPost = middle.x - kCanopyPostWidth_m / 2 - start - kCarSize.z / 2;
    EXPECT_LT(atPost, noseAtPost + 0.5f) << "drove through the post";
    EXPECT_GT(atPost, noseAtPost - 1.0f) << "stopped short of the post by something else";
    EXPECT_GT(bumps->hits(), knocksBefore) << "hitting the post is a knock";
}

}  // namespace
}  // namespace game
