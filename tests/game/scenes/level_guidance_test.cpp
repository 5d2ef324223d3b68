// The world guidance of a real level: chevrons toward the arrow's target, the bay outline that
// lights as the car lines up, the marker over the bay; and none of the chevrons in tricky levels.

#include "game/scenes/level_guidance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/core/engine.h"
#include "engine/input/input_state.h"
#include "engine/log/log.h"
#include "game/content_paths.h"
#include "game/gameplay/arrow_script.h"
#include "game/gameplay/bay_light.h"
#include "game/gameplay/ground_guide.h"
#include "game/scenes/gameplay_scenes.h"
#include "game/tools/game_systems.h"
#include "game/tools/play_request.h"
#include "packages/vehicle/car_controller.h"
#include "packages/vehicle/vehicle.h"

namespace game {
namespace {

constexpr double kFrame = 1.0 / 30;

const GameContent& Content() {
    static const GameContent content = LoadGameContent(DefaultContentDir());
    return content;
}

class LevelGuidanceTest : public ::testing::Test {
  protected:
    void Play(LevelListKind list, int index) {
        engine::log::SetQuiet(true);
        engine::EngineDef def;
        def.time.fixedDeltaTime = 0.0334f;
        engine = std::make_unique<engine::Engine>(def);
        AddSimulationSystems(*engine, &input);
        AddStartScene(*engine, Content());
        AddGameplayScenes(*engine, Content(), {});
        engine->LoadSceneNow("Start");
        PrepareLevelStart(*engine, {list, index});
        engine->LoadSceneNow(SceneFor(list));
        engine->Frame(kFrame);
        car = engine->FindObjectOfType<pkg::vehicle::CarController>();
        engine::log::SetQuiet(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    engine::input::InputState input;
    std::unique_ptr<engine::Engine> engine;
    pkg::vehicle::CarController* car = nullptr;
};

TEST_F(LevelGuidanceTest, ChevronsLeadFromTheCarTowardTheArrowsTarget) {
    Play(LevelListKind::Medium, 3);
    auto* guide = engine->FindObjectOfType<GroundGuide>();
    ASSERT_TRUE(guide && car);
    Frames(2);
    engine::GameObject* target = guide->arrow->GetComponent<ArrowScript>()->Target.Get();
    ASSERT_TRUE(target);
    const glm::vec3 from = car->transform().position();
    const glm::vec3 way = glm::normalize(target->transform().position() - from);
    int shown = 0;
    for (size_t i = 0; i < guide->gameObject().childCount(); ++i) {
        const engine::GameObject& chevron = guide->gameObject().GetChild(i);
        if (!chevron.activeSelf()) continue;
        ++shown;
        const glm::vec3 at = chevron.transform().position();
        const glm::vec3 off = at - from;
        EXPECT_NEAR(glm::length(glm::cross(way, off)), 0.0f, 0.05f) << "on the line to the target";
        EXPECT_NEAR(glm::dot(chevron.transform().forward(), way), 1.0f, 1e-3f)
            << "pointing along it";
        EXPECT_GT(at.y, from.y) << "above the ground";
        EXPECT_LT(at.y, from.y + 0.1f);
    }
    EXPECT_GT(shown, 1);
}

TEST_F(LevelGuidanceTest, TheBayOutlineTurnsGreenOnlyOnceTheCarIsInsideItsLines) {
    Play(LevelListKind::Easy, 1);
    auto* light = engine->FindObjectOfType<BayLight>();
    ASSERT_TRUE(light && car && light->outline);
    Frames(1);
    const glm::vec4 far = light->outline->color;
    const engine::physics::Pose bay{light->transform().position(), light->transform().rotation()};
    car->vehicle()->PlaceAt({bay.position + light->transform().right() * 1.2f, bay.rotation});
    Frames(1);
    const glm::vec4 near = light->outline->color;
    car->vehicle()->PlaceAt(bay);
    Frames(1);
    const glm::vec4 in = light->outline->color;
    EXPECT_GT(in.g, in.r) << "green when lined up";
    EXPECT_GT(near.r, near.b) << "amber when close";
    EXPECT_LT(far.a, near.a);
    EXPECT_LT(near.a, in.a) << "brighter as it lines up";
    EXPECT_TRUE(light->gameObject().Find("ParkMarker")) << "the marker stands over the bay";
}

TEST_F(LevelGuidanceTest, TrickyLevelsDrawNoChevrons) {
    Play(LevelListKind::Tricky, 1);
    EXPECT_FALSE(engine->FindObjectOfType<GroundGuide>());
    EXPECT_TRUE(engine->FindObjectOfType<BayLight>()) << "the bay still lights";
}

}  // namespace
}  // namespace game
