// Every level of every list, played headless by the autopilot through the real scenes, physics and
// triggers: it must be completed before its countdown ends, and the next level of its list must
// then be open in the stored document. Each list prints its smallest time margin. In every frame of
// every drive the chase camera sees the car: no still geometry (canopy pillar or roof, a deck
// above, a wall) stands between the camera and the car's body, on the line to its middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <iostream>

#include "engine/json/record_json.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"
#include "game/content_paths.h"
#include "game/progress/game_data_handler.h"
#include "game/tools/game_systems.h"
#include "game/tools/level_runner.h"
#include "packages/vehicle/player_camera.h"

using namespace game;

namespace {

const GameContent& Content() {
    static const GameContent content = LoadGameContent(DefaultContentDir());
    return content;
}

bool NextLevelOpen(const GameData& stored, LevelListKind list, int index) {
    const size_t i = static_cast<size_t>(index + 1);
    switch (list) {
        case LevelListKind::Easy:
            return !stored.data.levelModel.at(i).locked;
        case LevelListKind::Medium:
            return !stored.data.mediumLevelModel.at(i).locked;
        case LevelListKind::Hard:
            return !stored.data.hardLevelModel.at(i).locked;
        case LevelListKind::Multi:
            return !stored.data.multiLevelModel.at(i).locked;
        case LevelListKind::Tricky:
            return !stored.data.trickyLevelModel.at(i).locked;
    }
    return false;
}

// Where the line from `from` to the middle of the car's body meets the body (a 1.8 x 1.45 x 4.2 m
// box): what stands between the camera and that point hides the car. Something the body touches
// (a post it rubs against) is inside the body, not between.
glm::vec3 BodyEntry(const engine::GameObject& car, glm::vec3 from, glm::vec3 centre) {
    const glm::vec3 half{0.9f, 0.725f, 2.1f};
    const glm::quat toCar = glm::inverse(car.transform().rotation());
    const glm::vec3 a = toCar * (from - centre), d = toCar * (centre - from);
    float enter = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-6f) continue;
        const float t = (d[axis] > 0 ? -half[axis] - a[axis] : half[axis] - a[axis]) / d[axis];
        enter = std::max(enter, t);
    }
    return from + (centre - from) * std::clamp(enter, 0.0f, 1.0f);
}

// True when the scene's camera follows a car and still geometry stands between it and the car.
bool CarHidden(engine::Engine& engine) {
    auto* camera = engine.FindObjectOfType<pkg::vehicle::PlayerCamera>();
    auto* physics = engine.system<engine::physics::PhysicsSystem>();
    if (!camera || !physics || !camera->playerCar()) return false;
    engine::physics::RayDef ray;
    ray.from = camera->transform().position();
    ray.to = BodyEntry(*camera->playerCar(), ray.from, camera->CarCentre());
    ray.static_only = true;
    return physics->world().Raycast(ray).has_value();
}

// How far the camera stands from the car's middle; the chase view sits about 8 m away.
float CameraDistance(engine::Engine& engine) {
    auto* camera = engine.FindObjectOfType<pkg::vehicle::PlayerCamera>();
    if (!camera || !camera->playerCar()) return 0;
    return glm::length(camera->transform().position() - camera->CarCentre());
}

// Once the view has settled on the car standing at its start, a wall close behind it would have
// pulled the camera onto the roof, where the car fills the screen.
constexpr int kStartViewFrame = 30;
constexpr float kStartViewDistance_m = 6.0f;

class EveryLevel : public ::testing::TestWithParam<LevelListKind> {};

TEST_P(EveryLevel, AutopilotCompletesEachBeforeItsCountdownEnds) {
    const LevelListKind list = GetParam();
    const GameContent& content = Content();
    ASSERT_GT(content.Count(list), 0);
    engine::log::SetQuiet(true);
    int smallest = INT_MAX, smallestAt = -1;
    for (int index = 0; index < content.Count(list); ++index) {
        SCOPED_TRACE(std::string(ToString(list)) + ":" + std::to_string(index));
        ASSERT_TRUE(content.Slot(list, index).plan) << content.Slot(list, index).error;
        auto engine = MakeHeadlessGame(content, {});
        OpenProgressStore(*engine, content.tables);
        PrepareLevelStart(*engine, {list, index});
        engine->LoadScene(SceneFor(list));
        LevelRunner runner(*engine, {list, index}, {});
        int hiddenFrames = 0, firstHidden = -1;
        for (int frame = 0; frame < 20000 && !runner.done(); ++frame) {
            engine->Frame(engine->time().fixedDeltaTime());
            if (CarHidden(*engine) && hiddenFrames++ == 0) firstHidden = frame;
            if (frame == kStartViewFrame) {
                EXPECT_GE(CameraDistance(*engine), kStartViewDistance_m)
                    << "the start view has no room behind the car";
            }
            runner.AfterFrame();
        }
        EXPECT_EQ(hiddenFrames, 0)
            << "the camera lost sight of the car, first in frame " << firstHidden;
        ASSERT_TRUE(runner.done());
        ASSERT_EQ(runner.results().size(), 1u);
        const LevelResult& r = runner.results().front();
        EXPECT_TRUE(r.completed) << "not completed after " << r.gameSeconds << " s";
        if (!r.completed) continue;
        if (r.secondsLeft < smallest) {
            smallest = r.secondsLeft;
            smallestAt = index;
        }
        if (index + 1 < content.Count(list)) {
            const auto stored =
                engine::json::FromJson<GameData>(engine->prefs().GetString(kGameStateKey));
            EXPECT_TRUE(NextLevelOpen(stored, list, index))
                << "the next level is still locked in the stored document";
        }
    }
    engine::log::SetQuiet(false);
    std::cout << "smallest time margin in " << ToString(list) << ": " << smallest << " s (level "
              << smallestAt << ")\n";
}

INSTANTIATE_TEST_SUITE_P(Lists, EveryLevel,
                         ::testing::Values(LevelListKind::Easy, LevelListKind::Medium,
                                           LevelListKind::Hard, LevelListKind::Multi,
                                           LevelListKind::Tricky),
                         [](const ::testing::TestParamInfo<LevelListKind>& p) {
                             return std::string(ToString(p.param));
                         });

}  // namespace
